/*
 * Pins down the order in which a frame runs behaviour callbacks, and the moment a scene load asked
 * for by a routine takes effect. Recorder and Stepper append to one shared event list, and the
 * tests compare that whole list after chosen frames, so an extra, missing or misplaced call fails.
 * Loads and destroys are only requests; the following engine.frame carries them out. The list and
 * Time outlive a single test, so the fixture resets both first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"

using namespace engine;

namespace {

std::vector<std::string> g_events;

class Recorder : public Behaviour {
 public:
  std::string label = "r";
  void awake() override { g_events.push_back(label + ".awake"); }
  void onEnable() override { g_events.push_back(label + ".enable"); }
  void start() override { g_events.push_back(label + ".start"); }
  void update() override { g_events.push_back(label + ".update"); }
  void fixedUpdate() override { g_events.push_back(label + ".fixed"); }
  void onDisable() override { g_events.push_back(label + ".disable"); }
  void onDestroy() override { g_events.push_back(label + ".destroy"); }
};

class Stepper : public Behaviour {
 public:
  static Stepper* instance;
  void start() override { instance = this; }
  Routine twoSteps() {
    g_events.push_back("step1");
    co_await Wait{1.0};
    g_events.push_back("step2");
    SceneManager::current()->loadScene("B");
    g_events.push_back("after-load");
    co_await Wait{1.0};
    g_events.push_back("never");
  }
};
Stepper* Stepper::instance = nullptr;

}  // namespace

RESCUE_CLASS(Recorder) { c.field("label", &Recorder::label); }
RESCUE_CLASS(Stepper) {
  // The scene-load test expects this pointer to be null once the object is gone. Nothing in
  // Stepper resets it, so that expectation rests on the pointer being registered here.
  c.staticField("instance", &Stepper::instance);
  c.method("twoSteps", &Stepper::twoSteps);
}

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::reset();
    g_events.clear();
  }
  Engine engine;
};

TEST_F(EngineFixture, LifecycleRunsInFrameOrder) {
  engine.scenes().setBuildList({"A"});
  engine.scenes().setBuilder([](const std::string&, Scene& scene) {
    scene.createObject("o")->addComponent<Recorder>();
    return true;
  });
  engine.scenes().loadScene("A");
  engine.frame(0);  // applies the load at the end of the frame and starts it before it is drawn
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.awake", "r.enable", "r.start"}));
  g_events.clear();
  engine.frame(0.02f);
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.fixed", "r.update"}));
  g_events.clear();
  engine.scene().roots()[0]->destroy();
  EXPECT_TRUE(g_events.empty());
  engine.frame(0.01f);
  // The destroyed object still gets its update in this frame; disable and destroy come after it.
  // The 0.01 s frame brings no fixed step, while the 0.02 s one above did.
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.update", "r.disable", "r.destroy"}));
}

TEST_F(EngineFixture, SceneLoadInsideRoutineTakesEffectAtEndOfFrame) {
  engine.scenes().setBuildList({"A", "B"});
  engine.scenes().setBuilder([](const std::string& name, Scene& scene) {
    GameObject* o = scene.createObject(name);
    if (name == "A") o->addComponent<Stepper>();
    return true;
  });
  engine.scenes().loadScene(0);
  engine.frame(0);
  engine.frame(0.1f);
  ASSERT_NE(Stepper::instance, nullptr);
  Stepper::instance->startRoutine(Stepper::instance->twoSteps());
  // Twelve frames of 0.1 s give 1.2 s, enough for the 1.0 s wait. Leaving as soon as B is active
  // keeps the second wait from running out here, so the zero routine count below is what shows
  // that the routine ended with its owner.
  for (int i = 0; i < 12 && engine.scenes().activeSceneName() == "A"; ++i) engine.frame(0.1f);
  EXPECT_EQ(engine.scenes().activeSceneName(), "B");
  EXPECT_EQ(g_events, (std::vector<std::string>{"step1", "step2", "after-load"}));
  EXPECT_EQ(Stepper::instance, nullptr) << "static self pointer cleared with its object";
  EXPECT_EQ(engine.scheduler().count(), 0u);
}
