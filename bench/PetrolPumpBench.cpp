#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/content/ContentLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"

using namespace engine;

namespace {

/// The shipped pump scene with all three vehicle set-ups shown at once over one background
/// (so all three hoses hang and swing), each nozzle pulled away from its holder so that its
/// hose is stretched.
struct PumpStage {
  Engine engine;
  std::optional<ContentLibrary> content;

  explicit PumpStage(bool render) {
    Time::reset();
    std::string error;
    content = ContentLibrary::open(RESCUE_SOURCE_DIR "/content", error);
    if (render) {
      engine.attachRenderer(std::make_unique<Renderer>(engine.scene(), false, 1920, 1080));
      engine.renderer()->setContentDir(RESCUE_SOURCE_DIR "/content");
    }
    engine.scenes().setBuildList(content->buildList());
    engine.scenes().setBuilder([this](const std::string& n, Scene& s) { return content->buildScene(n, s); });
    engine.scenes().loadScene("PetrolPumpScene");
    engine.scenes().applyPendingLoad();
    for (const char* bg : {"Canvas/BG1", "Canvas/BG2", "Canvas/BG3"})
      engine.scene().findPath(bg)->setActive(true);
    // One background under all three: the later ones would cover the set-ups before them.
    for (const char* station : {"Canvas/BG2/Station", "Canvas/BG3/Station"})
      engine.scene().findPath(station)->setActive(false);
    engine.frame(1.0f / 60);
    for (const char* nozzle : {"Canvas/BG1/NozzleFrame/PetrolNozzle", "Canvas/BG2/NozzleFrame2/PetrolNozzle2",
                               "Canvas/BG3/NozzleFrame3/PetrolNozzle3"}) {
      RectTransform& t = engine.scene().findPath(nozzle)->transform();
      t.setPosition(t.position() + Vec3{-250, -150, 0});
    }
    for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60);
  }
};

// One fixed physics step of the pump scene: the three hoses' segments and joints, the triggers.
void BM_PetrolPumpPhysicsStep(benchmark::State& state) {
  Log::setQuiet(true);
  PumpStage stage(false);
  for (auto _ : state) stage.engine.physics().step(Time::kFixedDeltaTime);
  Log::setQuiet(false);
}
BENCHMARK(BM_PetrolPumpPhysicsStep)->Unit(benchmark::kMicrosecond);

// One off-screen 1920 x 1080 frame of the pump scene with its three set-ups: update and render.
void BM_PetrolPumpFrame1080p(benchmark::State& state) {
  Log::setQuiet(true);
  PumpStage stage(true);
  stage.engine.render();  // rasterise the sprites once
  for (auto _ : state) {
    stage.engine.frame(1.0f / 60);
    stage.engine.render();
  }
  Log::setQuiet(false);
}
BENCHMARK(BM_PetrolPumpFrame1080p)->Unit(benchmark::kMillisecond);

}  // namespace
