#include "platform/anim/AnimationSystem.h"

namespace engine {

namespace {
AnimationSystem* g_current = nullptr;
}

AnimationSystem::AnimationSystem(Scene& scene) : m_scene(scene) { g_current = this; }
AnimationSystem::~AnimationSystem() {
  if (g_current == this) g_current = nullptr;
}
AnimationSystem* AnimationSystem::current() { return g_current; }

void AnimationSystem::update() {}

}  // namespace engine
