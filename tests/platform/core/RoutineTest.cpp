/*
 * Tests coroutine routines and delayed calls by stepping the engine in fixed frames and reading
 * what RoutineOwner logged. A routine runs at once up to its first wait, and later frames resume
 * it when the awaited time, frame or child routine is done. Routines end when their object is
 * hidden, while calls made through invoke go on.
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

class RoutineOwner : public Behaviour {
 public:
  std::vector<std::string> log;
  int pings = 0;
  void Ping() { ++pings; }

  Routine gameWait(double s) {
    co_await Wait{s};
    log.push_back("game");
  }
  Routine realWait(double s) {
    co_await WaitRealtime{s};
    log.push_back("real");
  }
  Routine child() {
    log.push_back("child-start");
    co_await Wait{0.5};
    log.push_back("child-end");
  }
  Routine parent() {
    co_await child();
    log.push_back("parent-after-child");
  }
  Routine immediate() {
    log.push_back("ran-at-once");
    co_await NextFrame{};
    log.push_back("next-frame");
  }
};

}  // namespace

// The delayed-call test asks for Ping by name, so the method has to be registered under that name.
RESCUE_CLASS(RoutineOwner) { c.method("Ping", &RoutineOwner::Ping); }

class RoutineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::reset();
    owner = engine.scene().createObject("owner")->addComponent<RoutineOwner>();
    // Applies pending start work with no time passing, so each test begins with a started owner
    // and a clock still at zero.
    engine.frame(0);
  }
  void run(int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) engine.frame(dt);
  }
  Engine engine;
  RoutineOwner* owner = nullptr;
};

TEST_F(RoutineFixture, StartRunsToFirstWaitThenResumesNextFrame) {
  owner->startRoutine(owner->immediate());
  EXPECT_EQ(owner->log, (std::vector<std::string>{"ran-at-once"}));
  run(1);
  EXPECT_EQ(owner->log, (std::vector<std::string>{"ran-at-once", "next-frame"}));
}

TEST_F(RoutineFixture, ZeroTimeScaleFreezesGameWaitsButNotRealWaits) {
  owner->startRoutine(owner->gameWait(0.5));
  owner->startRoutine(owner->realWait(0.5));
  Time::setTimeScale(0);
  // Ten frames are 1.0 s of real time but no game time, so only the real wait ends. At scale 1 the
  // six frames below add 0.6 s, which covers the whole 0.5 s wait.
  run(10);
  EXPECT_EQ(owner->log, (std::vector<std::string>{"real"}));
  Time::setTimeScale(1);
  run(6);
  EXPECT_EQ(owner->log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineFixture, GameWaitEndsOnTheFrameItsTimeIsReached) {
  owner->startRoutine(owner->gameWait(1.0));
  // Nine frames reach 0.9 s, short of the wait; the tenth reaches 1.0 s and has to end it, even
  // though 0.1f is not exact in binary.
  run(9);
  EXPECT_TRUE(owner->log.empty());
  run(1);
  EXPECT_EQ(owner->log.size(), 1u);
}

TEST_F(RoutineFixture, AwaitedChildRoutineRunsBeforeParentGoesOn) {
  owner->startRoutine(owner->parent());
  // The child's first part has already run inside startRoutine: awaiting a child does not cost a
  // frame.
  EXPECT_EQ(owner->log, (std::vector<std::string>{"child-start"}));
  run(6);
  EXPECT_EQ(owner->log, (std::vector<std::string>{"child-start", "child-end", "parent-after-child"}));
}

TEST_F(RoutineFixture, RoutinesEndWithTheirBehaviourOrWhenHidden) {
  owner->startRoutine(owner->gameWait(0.3));
  owner->gameObject().setActive(false);
  EXPECT_EQ(engine.scheduler().countOf(owner), 0u) << "hiding the object ends its routines";
  owner->gameObject().setActive(true);
  // The hidden object's routine does not come back on showing it, so a new one is started to test
  // removal of the component.
  owner->startRoutine(owner->gameWait(0.3));
  owner->gameObject().destroyComponent(owner);
  run(1);
  EXPECT_EQ(engine.scheduler().count(), 0u);
}

TEST_F(RoutineFixture, DelayedCallByNameSurvivesHidingAndCanBeCancelled) {
  owner->invoke("Ping", 0.25);
  owner->gameObject().setActive(false);
  // At 0.1 s a frame, a delay of 0.25 s falls due on the third frame, at 0.3 s. The object is
  // still hidden then, and the call arrives all the same.
  run(3);
  EXPECT_EQ(owner->pings, 1);
  owner->gameObject().setActive(true);
  owner->invoke("Ping", 0.25);
  owner->cancelInvoke();
  // Half a second passes, twice the delay, so an uncancelled call would have raised pings to 2.
  run(5);
  EXPECT_EQ(owner->pings, 1);
}
