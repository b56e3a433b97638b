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
    if (i % 2 == 0) {
      auto* s = o->addComponent<Spinner>();
      s->startRoutine(s->blink());
    }
  }
  engine.frame(0);
  for (auto _ : state) engine.frame(1.0f / 60);
  state.SetLabel("objects=" + std::to_string(state.range(0)));
}
BENCHMARK(BM_FrameUpdate)->Arg(100)->Arg(400)->Arg(8000)->Unit(benchmark::kMicrosecond);

/// Shows or hides a row of behaviours every frame, so each frame meets a changed tree.
class Blinker : public Behaviour {
 public:
  GameObject* row = nullptr;
  void update() override { row->setActive(!row->activeSelf()); }
};

// A deep tree of range(0) objects: panels of rows of items, a behaviour on every third object and a
// few hidden panels, so the frame's search for live behaviours meets depth, hidden branches and
// objects without behaviours, as a crowded stage does. With range(1), a row blinks every frame.
void BM_FrameUpdateTree(benchmark::State& state) {
  Time::reset();
  Engine engine;
  GameObject* root = engine.scene().createObject("Canvas");
  int made = 0;
  for (int p = 0; made < state.range(0); ++p) {
    GameObject* panel = engine.scene().createObject("Panel" + std::to_string(p), root);
    for (int r = 0; r < 10 && made < state.range(0); ++r) {
      GameObject* row = engine.scene().createObject("Row" + std::to_string(r), panel);
      for (int i = 0; i < 10 && made < state.range(0); ++i, ++made) {
        GameObject* item = engine.scene().createObject("Item" + std::to_string(i), row);
        if (made % 3 == 0) item->addComponent<Spinner>();
      }
    }
    if (p % 10 == 9) panel->setActive(false);
  }
  if (state.range(1)) root->addComponent<Blinker>()->row = root->children().front()->children().front().get();
  engine.frame(0);
  for (auto _ : state) engine.frame(1.0f / 60);
  state.SetLabel("objects=" + std::to_string(state.range(0)));
}
BENCHMARK(BM_FrameUpdateTree)->Args({8000, 0})->Args({8000, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
