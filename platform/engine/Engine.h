#pragma once

#include <memory>

#include "platform/core/FrameLoop.h"
#include "platform/core/FrameSystem.h"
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

/// Builds the engine's systems and plugs them into the frame loop: main-thread
/// steps, layout and input begin the frame, physics runs in each fixed step,
/// tweens, animators and audio run late (FrameLoop has the whole order).
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// Runs one frame of realDelta seconds (clamped to 1/3 s).
  void frame(float realDelta) { m_loop.frame(realDelta); }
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
  /// The first step of a frame: main-thread steps queued by other threads, then the renderer's layout.
  class FrameStart : public FrameSystem {
   public:
    explicit FrameStart(Engine& engine) : m_engine(engine) {}
    void update() override;

   private:
    Engine& m_engine;
  };

  std::unique_ptr<Scene> m_scene;
  SceneManager m_scenes;
  Scheduler m_scheduler;
  FrameLoop m_loop;
  FrameStart m_frameStart{*this};
  std::unique_ptr<TweenSystem> m_tweens;
  std::unique_ptr<PointerInput> m_input;
  std::unique_ptr<PhysicsWorld> m_physics;
  std::unique_ptr<AnimationSystem> m_animation;
  std::unique_ptr<AudioSystem> m_audio;
  std::unique_ptr<Renderer> m_renderer;
};

}  // namespace engine
