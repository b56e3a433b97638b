/*
 * Keeps the enabled animators and particle emitters in two lists and advances both with one delta
 * time per update. Components find the system through the static pointer, which names the most
 * recently constructed one.
 */
#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace engine {

namespace {

AnimationSystem* g_current = nullptr;

/// Advances a copy of the list: advancing may enable, disable or destroy others.
template <class T>
void advanceAll(const Scene& scene, const OrderedSet<T>& members, float deltaTime) {
  // isAlive comes first because an earlier item's advance may have destroyed this one, and the
  // calls after it dereference the pointer.
  for (T* item : members.snapshot())
    if (scene.isAlive(item) && members.contains(item) && item->isActiveAndEnabled()) item->advance(deltaTime);
}

}  // namespace

AnimationSystem::AnimationSystem(Scene& scene) : m_scene(scene) { g_current = this; }
AnimationSystem::~AnimationSystem() {
  // A system built later may have taken the pointer already, and must keep it.
  if (g_current == this) g_current = nullptr;
}
AnimationSystem* AnimationSystem::current() { return g_current; }

void AnimationSystem::add(Animator* animator) { m_animators.add(animator); }
void AnimationSystem::remove(Animator* animator) { m_animators.remove(animator); }
void AnimationSystem::add(ParticleEmitter* emitter) { m_emitters.add(emitter); }
void AnimationSystem::remove(ParticleEmitter* emitter) { m_emitters.remove(emitter); }

void AnimationSystem::update() {
  float dt = Time::deltaTime();
  advanceAll(m_scene, m_animators, dt);
  advanceAll(m_scene, m_emitters, dt);
}

}  // namespace engine
