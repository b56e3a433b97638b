#include "platform/core/FrameLoop.h"

#include "platform/core/Behaviour.h"
#include "platform/core/FrameSystem.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"

namespace engine {

FrameLoop::FrameLoop(Scene& scene, Scheduler& scheduler, SceneManager& scenes)
    : m_scene(scene), m_scheduler(scheduler), m_scenes(scenes) {}

void FrameLoop::add(Stage stage, FrameSystem& system) {
  // Only the address is kept, so a system must stay alive as long as frames run.
  m_stages[static_cast<int>(stage)].push_back(&system);
}

void FrameLoop::run(Stage stage) {
  for (FrameSystem* system : m_stages[static_cast<int>(stage)]) system->update();
}

void FrameLoop::forEachLiveBehaviour(void (*call)(Behaviour&)) {
  // The list as the pass begins: callbacks may add, remove or disable behaviours.
  std::shared_ptr<const std::vector<Ref<Behaviour>>> live = m_scene.liveBehaviours();
  const std::uint64_t version = m_scene.liveBehavioursVersion();
  for (const Ref<Behaviour>& ref : *live) {
    // Until a callback changes the tree, each listed behaviour is still on an active object.
    bool unchanged = m_scene.liveBehavioursVersion() == version;
    Behaviour* b = unchanged ? ref.address() : m_scene.get(ref);
    if (b && (unchanged ? b->enabled() : b->isActiveAndEnabled()) && b->started()) call(*b);
  }
}

void FrameLoop::runFixedSteps() {
  m_fixedAccumulator += Time::deltaTime();
  constexpr double kEpsilon = 1e-6;
  while (m_fixedAccumulator + kEpsilon >= Time::kFixedDeltaTime) {
    // May leave the sum a hair below zero, by at most the tolerance, which the next delta absorbs.
    m_fixedAccumulator -= Time::kFixedDeltaTime;
    Time::beginFixedStep();
    m_scene.runPendingStarts();
    forEachLiveBehaviour([](Behaviour& b) { b.fixedUpdate(); });
    run(Stage::FixedStep);
    Time::endFixedStep();
  }
}

void FrameLoop::frame(float realDelta) {
  Time::beginFrame(realDelta);
  run(Stage::Begin);
  runFixedSteps();
  m_scene.runPendingStarts();
  forEachLiveBehaviour([](Behaviour& b) { b.update(); });
  m_scheduler.resumeDue();
  run(Stage::Late);
  m_scene.flushDestroys();
  // A new scene is first drawn as its starts leave it (a popup that hides itself never flashes).
  if (m_scenes.applyPendingLoad()) m_scene.runPendingStarts();
}

}  // namespace engine
