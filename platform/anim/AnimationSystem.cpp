#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace engine {

namespace {

AnimationSystem* g_current = nullptr;

template <class T>
void addOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

/// Advances a copy of the list: advancing may enable, disable or destroy others.
template <class T>
void advanceAll(const Scene& scene, const std::vector<T*>& list, float deltaTime) {
  std::vector<T*> copy = list;
  for (T* item : copy)
    if (scene.isAlive(item) && std::find(list.begin(), list.end(), item) != list.end() &&
        item->isActiveAndEnabled())
      item->advance(deltaTime);
}

}  // namespace

AnimationSystem::AnimationSystem(Scene& scene) : m_scene(scene) { g_current = this; }
AnimationSystem::~AnimationSystem() {
  if (g_current == this) g_current = nullptr;
}
AnimationSystem* AnimationSystem::current() { return g_current; }

void AnimationSystem::add(Animator* animator) { addOnce(m_animators, animator); }
void AnimationSystem::remove(Animator* animator) { erase(m_animators, animator); }
void AnimationSystem::add(ParticleEmitter* emitter) { addOnce(m_emitters, emitter); }
void AnimationSystem::remove(ParticleEmitter* emitter) { erase(m_emitters, emitter); }

void AnimationSystem::update() {
  float dt = Time::deltaTime();
  advanceAll(m_scene, m_animators, dt);
  advanceAll(m_scene, m_emitters, dt);
}

}  // namespace engine
