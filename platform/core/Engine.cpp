/*
 * Builds a scene with the systems that work on it and advances them all by one frame per call. The
 * clock is set first, because the physics loop spends the delta it yields. Queued destroys and a
 * pending scene load come after the update passes. The scene is created before everything else,
 * since the other parts are constructed from a reference to it.
 */
#include "platform/core/Engine.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"
#include "platform/input/PointerInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/tween/TweenSystem.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
}

Engine* Engine::current() { return g_current; }

Engine::Engine() : m_scene(std::make_unique<Scene>()), m_scenes(*m_scene), m_scheduler(*m_scene) {
  g_current = this;
  m_scenes.makeCurrent();
  m_tweens = std::make_unique<TweenSystem>(*m_scene);
  m_input = std::make_unique<PointerInput>(*m_scene);
  m_physics = std::make_unique<PhysicsWorld>(*m_scene);
  m_animation = std::make_unique<AnimationSystem>(*m_scene);
  m_audio = std::make_unique<AudioSystem>(*m_scene);
}

Engine::~Engine() {
  // Objects go first, while the systems that hold references to them still listen.
  m_scheduler.clear();
  m_scene->clearAll();
  m_renderer.reset();
  // If a later engine has taken the slot, it stays current.
  if (g_current == this) g_current = nullptr;
}

void Engine::attachRenderer(std::unique_ptr<Renderer> renderer) { m_renderer = std::move(renderer); }

void Engine::forEachLiveBehaviour(void (*call)(Behaviour&)) {
  // A copy: callbacks may add, remove or disable behaviours.
  std::vector<Behaviour*> live = m_scene->findComponents<Behaviour>();
  for (Behaviour* b : live)
    if (m_scene->isAlive(b) && b->isActiveAndEnabled() && b->started()) call(*b);
}

void Engine::runFixedSteps() {
  // Unspent time carries over: with a step of 0.02 s, a delta of 0.05 s runs two steps and leaves
  // 0.01.
  m_fixedAccumulator += Time::deltaTime();
  // Keeps a sum that rounding left just short of a full step from waiting for the next frame.
  constexpr double kEpsilon = 1e-6;
  while (m_fixedAccumulator + kEpsilon >= Time::kFixedDeltaTime) {
    m_fixedAccumulator -= Time::kFixedDeltaTime;
    Time::beginFixedStep();
    m_scene->runPendingStarts();
    forEachLiveBehaviour([](Behaviour& b) { b.fixedUpdate(); });
    m_physics->step(Time::kFixedDeltaTime);
    Time::endFixedStep();
  }
}

void Engine::frame(float realDelta) {
  Time::beginFrame(realDelta);
  MainThreadQueue::drain();
  if (m_renderer) m_renderer->layout();
  m_input->dispatch();
  runFixedSteps();
  // Repeated here because a short frame may run no fixed step at all.
  m_scene->runPendingStarts();
  forEachLiveBehaviour([](Behaviour& b) { b.update(); });
  m_scheduler.resumeDue();
  m_tweens->update();
  m_animation->update();
  m_audio->update();
  m_scene->flushDestroys();
  m_scenes.applyPendingLoad();
}

void Engine::render() {
  if (m_renderer) m_renderer->render();
}

}  // namespace engine
