#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "frame/GameManager.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"

using namespace engine;

namespace {

const ContentLibrary& garageContent() {
  static std::optional<ContentLibrary> library = [] {
    std::string error;
    return ContentLibrary::open(RESCUE_SOURCE_DIR "/content", error);
  }();
  return *library;
}

// The busiest garage screen: the fire truck's cleaning after its drive-in, every leaf, spot of dirt,
// soap and polish on it, the seven tools waiting and the tool bar in. state.range(0): 1 for a whole
// frame (update and the off-screen 1920 x 1080 render), 0 for the render alone.
void BM_GarageCleaningFrame(benchmark::State& state) {
  Log::setQuiet(true);
  Time::reset();
  GameManager::ResetForTests();
  GameManager& run = *GameManager::Instance();
  run.GrageSet = true;
  run.CleaningWork = true;
  run.SelectedLevel = 1;
  Engine engine;
  engine.attachRenderer(std::make_unique<Renderer>(engine.scene(), false, 1920, 1080));
  engine.renderer()->setContentDir(RESCUE_SOURCE_DIR "/content");
  engine.scenes().setBuildList(garageContent().buildList());
  engine.scenes().setBuilder([](const std::string& n, Scene& s) { return garageContent().buildScene(n, s); });
  engine.scenes().loadScene("FireTruckGrageScene");
  engine.scenes().applyPendingLoad();
  for (int i = 0; i < 7 * 60; ++i) engine.frame(1.0f / 60);
  engine.render();
  for (auto _ : state) {
    if (state.range(0)) engine.frame(1.0f / 60);
    engine.render();
  }
  state.SetLabel(state.range(0) ? "update and render" : "render only");
  GameManager::ResetForTests();
  Log::setQuiet(false);
}
BENCHMARK(BM_GarageCleaningFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
