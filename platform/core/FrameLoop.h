#pragma once

#include <vector>

namespace engine {

class Behaviour;
class FrameSystem;
class Scene;
class SceneManager;
class Scheduler;

/// The order of a frame. One frame runs: the Begin systems (queued main-thread
/// steps, layout, input events), physics steps (each: physics callbacks, then
/// the FixedStep systems), every-frame callbacks, resumed routines, the Late
/// systems (tweens, animators, audio), then the end of the frame (destroys,
/// then a pending scene load). Systems of a stage run in the order added.
class FrameLoop {
 public:
  enum class Stage { Begin, FixedStep, Late };

  FrameLoop(Scene& scene, Scheduler& scheduler, SceneManager& scenes);

  void add(Stage stage, FrameSystem& system);
  /// Runs one frame of realDelta seconds (clamped to 1/3 s).
  void frame(float realDelta);

 private:
  void run(Stage stage);
  void runFixedSteps();
  void forEachLiveBehaviour(void (*call)(Behaviour&));

  Scene& m_scene;
  Scheduler& m_scheduler;
  SceneManager& m_scenes;
  std::vector<FrameSystem*> m_stages[3];
  double m_fixedAccumulator = 0;
};

}  // namespace engine
