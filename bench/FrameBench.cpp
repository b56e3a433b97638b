/*
 * Measures a whole engine frame on a flat scene in which half the objects carry a rotating
 * behaviour and a waiting routine. Setup and a first frame of zero length come before the timed
 * loop, which then advances 1/60 s per iteration.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"

using namespace engine;

namespace {

class Spinner : public Behaviour {
 public:
  void update() override {
    Vec3 e = transform().localEulerAngles();
    // Turns 90 degrees per second, or 1.5 degrees in a 1/60 s frame.
    transform().setLocalEulerAngles({e.x, e.y, e.z + 90 * Time::deltaTime()});
  }
  int m_blinks = 0;
  Routine blink() {
    for (;;) {
      co_await Wait{0.5};
      gameObject().setActive(true);
      ++m_blinks;
    }
  }
};

// A scene the size of a busy game stage: a few hundred objects, a behaviour and routine on many.
void BM_FrameUpdate(benchmark::State& state) {
  Time::reset();
  Engine engine;
  GameObject* root = engine.scene().createObject("Canvas");
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* o = engine.scene().createObject(std::to_string(i), root);
    // Even indices only: 400 objects get 200 spinners.
    if (i % 2 == 0) {
      auto* s = o->addComponent<Spinner>();
      s->startRoutine(s->blink());
    }
  }
  engine.frame(0);
  for (auto _ : state) engine.frame(1.0f / 60);
  state.SetLabel("objects=" + std::to_string(state.range(0)));
}
BENCHMARK(BM_FrameUpdate)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
