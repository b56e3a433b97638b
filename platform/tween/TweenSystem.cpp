#include "platform/tween/TweenSystem.h"

namespace engine {

namespace {
TweenSystem* g_current = nullptr;
}

TweenSystem::TweenSystem(Scene& scene) : m_scene(scene) { g_current = this; }
TweenSystem::~TweenSystem() {
  if (g_current == this) g_current = nullptr;
}
TweenSystem* TweenSystem::current() { return g_current; }

void TweenSystem::update() {}

}  // namespace engine
