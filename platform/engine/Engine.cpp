/*
 * Builds the engine's systems around one scene, registers them with the frame loop and takes them
 * down again. The systems are given the scene and the loop is given the systems, so the scene is
 * made first and registration comes last.
 */
#include "platform/engine/Engine.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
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

Engine::Engine()
    : m_scene(std::make_unique<Scene>()),
      m_scenes(*m_scene),
      m_scheduler(*m_scene),
      m_loop(*m_scene, m_scheduler, m_scenes) {
  // The newest Engine becomes the current one, replacing any earlier one.
  g_current = this;
  m_scenes.makeCurrent();
  m_tweens = std::make_unique<TweenSystem>(*m_scene);
  m_input = std::make_unique<PointerInput>(*m_scene);
  m_physics = std::make_unique<PhysicsWorld>(*m_scene);
  m_animation = std::make_unique<AnimationSystem>(*m_scene);
  m_audio = std::make_unique<AudioSystem>(*m_scene);
  // Added ahead of the input, so that layout is done before queued pointer events are tested
  // against it.
  m_loop.add(FrameLoop::Stage::Begin, m_frameStart);
  m_loop.add(FrameLoop::Stage::Begin, *m_input);
  m_loop.add(FrameLoop::Stage::FixedStep, *m_physics);
  m_loop.add(FrameLoop::Stage::Late, *m_tweens);
  m_loop.add(FrameLoop::Stage::Late, *m_animation);
  m_loop.add(FrameLoop::Stage::Late, *m_audio);
}

Engine::~Engine() {
  // Objects go first, while the systems that hold references to them still listen.
  m_scheduler.clear();
  m_scene->clearAll();
  m_renderer.reset();
  // Destroying an older Engine must not unset a newer one.
  if (g_current == this) g_current = nullptr;
}

void Engine::attachRenderer(std::unique_ptr<Renderer> renderer) { m_renderer = std::move(renderer); }

void Engine::FrameStart::update() {
  // Queued steps run before layout, so their changes are laid out in the same frame.
  MainThreadQueue::drain();
  if (m_engine.m_renderer) m_engine.m_renderer->layout();
}

void Engine::render() {
  if (m_renderer) m_renderer->render();
}

}  // namespace engine
