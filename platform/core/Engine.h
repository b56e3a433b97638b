#pragma once

#include <memory>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"

namespace engine {

class TweenSystem;
class PointerInput;
class PhysicsWorld;
class AnimationSystem;
class AudioSystem;
class Renderer;

/// The frame loop and the systems it drives. One frame runs, in order: input
/// events, physics steps (each: physics callbacks, world step, contacts),
/// every-frame callbacks, resumed routines, tweens, animators and audio, then
/// the end of the frame (destroys, then a pending scene load).
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// Runs one frame of realDelta seconds (clamped to 1/3 s).
  void frame(float realDelta);
  /// Draws the current frame, when a renderer is attached.
  void render();

  Scene& scene() { return *m_scene; }
  SceneManager& scenes() { return m_scenes; }
  Scheduler& scheduler() { return m_scheduler; }
  TweenSystem& tweens() { return *m_tweens; }
  PointerInput& input() { return *m_input; }
  PhysicsWorld& physics() { return *m_physics; }
  AnimationSystem& animation() { return *m_animation; }
  AudioSystem& audio() { return *m_audio; }
  Renderer* renderer() { return m_renderer.get(); }
  /// Attaches a window or an off-screen surface.
  void attachRenderer(std::unique_ptr<Renderer> renderer);

  static Engine* current();

 private:
  void runFixedSteps();
  void forEachLiveBehaviour(void (*call)(class Behaviour&));

  std::unique_ptr<Scene> m_scene;
  SceneManager m_scenes;
  Scheduler m_scheduler;
  std::unique_ptr<TweenSystem> m_tweens;
  std::unique_ptr<PointerInput> m_input;
  std::unique_ptr<PhysicsWorld> m_physics;
  std::unique_ptr<AnimationSystem> m_animation;
  std::unique_ptr<AudioSystem> m_audio;
  std::unique_ptr<Renderer> m_renderer;
  double m_fixedAccumulator = 0;
};

}  // namespace engine
