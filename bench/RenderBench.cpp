#include <benchmark/benchmark.h>

#include <memory>

#include "platform/canvas/Canvas.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

GameObject* sprite(Scene& scene, GameObject* parent, const char* name, Vec2 at, Vec2 size) {
  GameObject* o = scene.createObject(name, parent);
  o->transform().sizeDelta = size;
  o->transform().setAnchoredPosition(at);
  o->addComponent<Image>()->sprite = {name};
  return o;
}

/// An engine drawing off screen at 1920 x 1080 with one canvas to put sprites on.
struct OffscreenStage {
  Engine engine;
  GameObject* canvas;
  OffscreenStage() {
    Time::reset();
    Log::setQuiet(true);
    engine.attachRenderer(std::make_unique<Renderer>(engine.scene(), false, 1920, 1080));
    engine.renderer()->setContentDir(RESCUE_SOURCE_DIR "/content");
    canvas = engine.scene().createObject("Canvas");
    canvas->addComponent<Canvas>();
  }
  ~OffscreenStage() { Log::setQuiet(false); }
  /// Rasterises once, then times drawing the frame.
  void measure(benchmark::State& state) {
    engine.frame(0);
    engine.render();
    for (auto _ : state) engine.render();
  }
};

// A mission-like stage off screen at 1920 x 1080: a full-screen background, vehicles,
// a dozen buttons and hint hands, two filling bars and a label; sprites already rasterised.
void BM_RenderOffscreenFrame(benchmark::State& state) {
  OffscreenStage stage;
  Scene& scene = stage.engine.scene();
  GameObject* canvas = stage.canvas;
  GameObject* bg = sprite(scene, canvas, "bg_street", {0, 0}, {1920, 1080});
  bg->transform().anchorMin = {0, 0};
  bg->transform().anchorMax = {1, 1};
  bg->transform().sizeDelta = {0, 0};
  sprite(scene, canvas, "fire_truck", {-400, -250}, {700, 380});
  sprite(scene, canvas, "ambulance", {450, -260}, {560, 330});
  for (int i = 0; i < 12; ++i) {
    GameObject* b =
        sprite(scene, canvas, i % 2 ? "button_water" : "hint_hand", {-800.0f + i * 140, 400}, {130, 130});
    b->transform().setLocalEulerAngles({0, 0, i * 7.0f});
  }
  sprite(scene, canvas, "progress_bar_frame", {0, 470}, {800, 90});
  sprite(scene, canvas, "progress_bar_fill", {0, 470}, {780, 70})->getComponent<Image>()->setFillAmount(0.6f);
  Image* dial = sprite(scene, canvas, "button_settings", {860, 440}, {140, 140})->getComponent<Image>();
  dial->fillMethod = Image::FillMethod::Radial360;
  dial->setFillAmount(0.7f);
  GameObject* label = scene.createObject("label", canvas);
  label->transform().sizeDelta = {900, 200};
  label->addComponent<Text>()->text = "Level 1";
  stage.measure(state);
}
BENCHMARK(BM_RenderOffscreenFrame)->Unit(benchmark::kMillisecond);

// The pump's background off screen at 1920 x 1080, 1.34 times the screen, upright (0) or mirrored
// with a negative x scale (1); sprites already rasterised.
void BM_RenderMirroredBackground(benchmark::State& state) {
  OffscreenStage stage;
  GameObject* station = sprite(stage.engine.scene(), stage.canvas, "bg_petrol_station", {0, 0}, {1920, 1080});
  float sx = state.range(0) ? -1.34f : 1.34f;
  station->transform().setLocalScale({sx, 1.34f, 1});
  stage.measure(state);
}
BENCHMARK(BM_RenderMirroredBackground)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
