/*
 * Times two parts of a frame's animation work in isolation: advancing animators, their events and
 * particles, and building the particles' geometry. Both benchmarks fill a stage with looping
 * emitters and run it for 60 frames before timing starts, then call only the step under test.
 * Vehicles play a clip made in code, whose event and track names must match the objects and the
 * registered method set up here.
 */
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/canvas/Painter.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"

using namespace engine;

namespace {

/// Takes the geometry and drops it, so only building it is measured.
class NullPainter : public Painter {
 public:
  // Grows over all iterations and is never reset, so a per-frame figure needs dividing by the
  // iteration count.
  size_t vertices = 0;
  void drawTriangles(const std::vector<PaintVertex>& v, const Sprite&, Vec2) override {
    vertices += v.size();
  }
  void drawQuad(const Vec2[4], Color, const Sprite&) override { vertices += 4; }
  void drawShapes(const std::vector<Vec2>& points, const std::vector<PaintShape>&) override {
    vertices += points.size();
  }
  float pixelsPerUnit() const override { return 1; }
};

class BenchEventTarget : public Behaviour {
 public:
  int calls = 0;
  void Nothing() { ++calls; }
};

nlohmann::json idleClip() {
  using nlohmann::json;
  // Each track makes one full turn, from 0 at time 0 to -360 at time 1. The key pairs start with
  // numbers, so they stay JSON arrays, while pairs led by a string become object members.
  json tracks = json::array();
  for (const char* path : {"", "Wheel1", "Wheel2", "Door"})
    tracks.push_back({{"path", path}, {"property", "rotationZ"}, {"keys", {{0, 0}, {1, -360}}}});
  return {
      {"Idle", {{"loop", true}, {"tracks", tracks}, {"events", {{{"time", 0.5}, {"method", "Nothing"}}}}}}};
}

/// A busy stage: animated vehicles with four tracks each, and one emitter of every preset playing.
struct BusyStage {
  Engine engine;
  std::vector<ParticleEmitter*> emitters;
  explicit BusyStage(int animators);
  std::string label() const {
    int particles = 0;
    for (ParticleEmitter* e : emitters) particles += e->particleCount();
    return "particles=" + std::to_string(particles);
  }
};

BusyStage::BusyStage(int animators) {
  Time::reset();
  GameObject* canvas = engine.scene().createObject("Canvas");
  for (int i = 0; i < animators; ++i) {
    GameObject* truck = engine.scene().createObject("Truck" + std::to_string(i), canvas);
    // These names repeat the track paths in `idleClip`; change both together.
    for (const char* part : {"Wheel1", "Wheel2", "Door"}) engine.scene().createObject(part, truck);
    truck->addComponent<Animator>()->clips = idleClip();
    truck->addComponent<BenchEventTarget>();
  }
  // The cast from 1..7 is unchecked, so this bound has to follow the `ParticlePreset` values.
  for (int p = 1; p <= 7; ++p) {
    auto* e = engine.scene().createObject("Fx" + std::to_string(p), canvas)->addComponent<ParticleEmitter>();
    e->preset = static_cast<ParticlePreset>(p);
    e->loop = true;
    e->play();
    emitters.push_back(e);
  }
  for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60);  // streams at full flow
}

// The frame's animation work: animators, events and particle motion.
void BM_AnimationUpdate(benchmark::State& state) {
  BusyStage stage(static_cast<int>(state.range(0)));
  for (auto _ : state) stage.engine.animation().update();
  state.SetLabel("animators=" + std::to_string(state.range(0)) + " " + stage.label());
}
BENCHMARK(BM_AnimationUpdate)->Arg(4)->Arg(20)->Unit(benchmark::kMicrosecond);

// Building the particles' geometry for one drawn frame.
void BM_ParticlePaint(benchmark::State& state) {
  BusyStage stage(0);
  NullPainter painter;
  // No frame runs between iterations, so the particles are not advanced while painting is timed.
  for (auto _ : state)
    for (ParticleEmitter* e : stage.emitters) e->paint(painter);
  state.SetLabel(stage.label() + " vertices/frame=" + std::to_string(painter.vertices / state.iterations()));
}
BENCHMARK(BM_ParticlePaint)->Unit(benchmark::kMicrosecond);

}  // namespace

RESCUE_CLASS(BenchEventTarget) { c.method("Nothing", &BenchEventTarget::Nothing); }
