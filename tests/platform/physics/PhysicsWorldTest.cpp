/*
 * Checks trigger contacts between box colliders by the exact lines that both sides write to the
 * fixture's shared log. A test places boxes, runs steps and compares the result of take, which
 * also empties the log, so that each comparison covers just what happened since the one before.
 * Order matters in these lists: within a step, begins come first, then continues, then ends. Other
 * tests change the scene from outside or from inside a handler, load a scene, or query the world
 * by point.
 */
#include <functional>

#include "tests/platform/physics/PhysicsFixture.h"

using namespace physics_test;

namespace {

/// Runs an action on the first contact begin it sees.
class OnEnter : public Behaviour {
 public:
  std::function<void(GameObject& self, GameObject& other)> action;
  void onTriggerEnter(GameObject& other) override {
    // The action is moved out of the member before it runs. A later begin then finds it empty and
    // does nothing, and the callable lives in a local variable, so it doesn't depend on this
    // component while it changes the scene.
    if (auto run = std::exchange(action, nullptr)) run(gameObject(), other);
  }
};

}  // namespace

using ContactTest = PhysicsFixture;

TEST_F(ContactTest, BeginsContinuesOnEveryStepAndEnds) {
  // The boxes are 100 wide, so two of them at the same height overlap when their centres are less
  // than 100 apart; at -500 the tool is clear of both fires.
  GameObject* tool = logged(box("tool", {-500, 0}, {100, 100}, true, true));
  logged(box("fire1", {0, 0}, {100, 100}));
  GameObject* fire2 = logged(box("fire2", {200, 0}, {100, 100}));
  steps(1);
  EXPECT_EQ(take(), Lines{});

  // The tool now spans -20 to 80 and overlaps fire1 (-50 to 50) but not fire2 (150 to 250).
  tool->transform().setPosition({30, 0, 0});
  steps(1);
  EXPECT_EQ(take(),
            (Lines{"tool:enter:fire1", "fire1:enter:tool", "tool:stay:fire1:0.02", "fire1:stay:tool:0.02"}));

  engine.frame(3 * Time::kFixedDeltaTime);  // three steps in one frame, a continue on each
  EXPECT_EQ(take(), (Lines{"tool:stay:fire1:0.02", "fire1:stay:tool:0.02", "tool:stay:fire1:0.02",
                           "fire1:stay:tool:0.02", "tool:stay:fire1:0.02", "fire1:stay:tool:0.02"}));

  // Leaving one and reaching the other in the same step: begins, continues, then ends.
  tool->transform().setPosition({180, 0, 0});
  // At 180 the tool spans 130 to 230, which is inside fire2's range and past fire1's.
  steps(1);
  EXPECT_EQ(take(), (Lines{"tool:enter:fire2", "fire2:enter:tool", "tool:stay:fire2:0.02",
                           "fire2:stay:tool:0.02", "tool:exit:fire1", "fire1:exit:tool"}));

  tool->transform().setPosition({500, 0, 0});
  // The second step shows that an end is reported once and not repeated.
  steps(2);
  EXPECT_EQ(take(), (Lines{"tool:exit:fire2", "fire2:exit:tool"}));
  EXPECT_FALSE(
      engine.physics().isTouching(*tool->getComponent<BoxCollider>(), *fire2->getComponent<BoxCollider>()));
}

TEST_F(ContactTest, ContactNeedsARigidBodyAndATrigger) {
  struct Case {
    const char* name;
    bool rigidA, triggerA, rigidB, triggerB, touches;
  };
  // Two overlapping boxes touch if at least one object has a rigid body and at least one collider
  // is a trigger. The two may be on different objects, as with the static trigger on a rigid
  // solid; two rigid solids fail for want of a trigger.
  const Case cases[] = {
      {"two static triggers", false, true, false, true, false},
      {"rigid trigger on static trigger", true, true, false, true, true},
      {"rigid trigger on static solid", true, true, false, false, true},
      {"static trigger on rigid solid", false, true, true, false, true},
      {"two rigid triggers", true, true, true, true, true},
      {"two rigid solids", true, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logged(box("a", {0, 0}, {100, 100}, c.triggerA, c.rigidA));
    logged(box("b", {50, 20}, {100, 100}, c.triggerB, c.rigidB));
    steps(1);
    // Each of the two sides logs an enter and a stay in the first step, which makes 2 * 2 = 4
    // lines for a touching pair.
    EXPECT_EQ(take().size(), c.touches ? 4u : 0u);
    clearScene();
  }
}

TEST_F(ContactTest, LeavingTheWorldEndsContactsForLiveSides) {
  struct Case {
    const char* name;
    std::function<void(Engine&, GameObject* tool, GameObject* fire)> act;
    Lines ends;
  };
  // An end goes only to sides whose object is still active and alive. Losing a collider or a rigid
  // body leaves both objects live, so both get it; a hidden or destroyed object gets none, and the
  // other side gets its end alone. Hiding the holder counts as hiding the fire below it.
  const Case cases[] = {
      {"own collider disabled",
       [](Engine&, GameObject* tool, GameObject*) { tool->getComponent<BoxCollider>()->setEnabled(false); },
       {"tool:exit:fire", "fire:exit:tool"}},
      {"other collider removed",
       [](Engine&, GameObject*, GameObject* fire) {
         fire->destroyComponent(fire->getComponent<BoxCollider>());
       },
       {"tool:exit:fire", "fire:exit:tool"}},
      {"rigid body removed",
       [](Engine&, GameObject* tool, GameObject*) {
         tool->destroyComponent(tool->getComponent<RigidBody>());
       },
       {"tool:exit:fire", "fire:exit:tool"}},
      {"object hidden",
       [](Engine&, GameObject* tool, GameObject*) { tool->setActive(false); },
       {"fire:exit:tool"}},
      {"parent hidden",
       [](Engine&, GameObject*, GameObject* fire) { fire->parent()->setActive(false); },
       {"tool:exit:fire"}},
      {"other destroyed",
       [](Engine& e, GameObject*, GameObject* fire) {
         fire->destroy();
         // The ends are compared before another frame runs, so the destruction has to be carried
         // out here.
         e.scene().flushDestroys();
       },
       {"tool:exit:fire"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* tool = logged(box("tool", {0, 0}, {100, 100}, true, true));
    GameObject* holder = engine.scene().createObject("holder");
    GameObject* fire = logged(box("fire", {60, 0}, {100, 100}));
    fire->setParent(holder);
    steps(1);
    ASSERT_EQ(take().size(), 4u);
    c.act(engine, tool, fire);
    // No step lies between the change and this check: the ends must be delivered by the change
    // itself.
    EXPECT_EQ(take(), c.ends);
    steps(2);
    EXPECT_EQ(take(), Lines{}) << "nothing after the end";
    clearScene();
  }
}

TEST_F(ContactTest, ReenabledColliderBeginsAgain) {
  GameObject* tool = logged(box("tool", {0, 0}, {100, 100}, true, true));
  logged(box("fire", {60, 0}, {100, 100}));
  steps(1);
  auto* collider = tool->getComponent<BoxCollider>();
  collider->setEnabled(false);
  collider->setEnabled(true);
  // Drops the ends caused by the disabling, so that the next comparison holds the new contact
  // alone.
  take();
  steps(1);
  // Back in the world, the tool's collider now comes after the fire's.
  EXPECT_EQ(take(),
            (Lines{"fire:enter:tool", "tool:enter:fire", "fire:stay:tool:0.02", "tool:stay:fire:0.02"}));
}

TEST_F(ContactTest, RigidBodyAddedLaterMakesTheContact) {
  GameObject* tool = logged(box("tool", {0, 0}, {100, 100}));
  logged(box("fire", {60, 0}, {100, 100}));
  steps(1);
  EXPECT_EQ(take(), Lines{});
  // The boxes already overlap and nothing moves; the new rigid body alone must bring the contact
  // about. The tool's collider has stayed in the world, so the tool still comes first.
  tool->addComponent<RigidBody>();
  steps(1);
  EXPECT_EQ(take(),
            (Lines{"tool:enter:fire", "fire:enter:tool", "tool:stay:fire:0.02", "fire:stay:tool:0.02"}));
}

TEST_F(ContactTest, ChangesMadeInsideAHandlerAreSafe) {
  struct Case {
    const char* name;
    std::function<void(GameObject& self, GameObject& other)> action;
    Lines expected;  // across the frame of the begin and the next one
  };
  // The tool's begin is delivered first, and its action decides what follows. A destroyed or
  // hidden fire gets no begin of its own. After a destroy the contact lasts out the step, so the
  // survivor still gets a continue before its end; after a removed collider or a hidden object
  // there is no continue. With only its collider gone, the fire is still live and gets both begin
  // and end.
  const Case cases[] = {
      {"destroys the other",
       [](GameObject&, GameObject& other) { other.destroy(); },
       {"tool:enter:fire", "tool:stay:fire:0.02", "tool:exit:fire"}},
      {"destroys itself",
       [](GameObject& self, GameObject&) { self.destroy(); },
       {"tool:enter:fire", "fire:enter:tool", "fire:stay:tool:0.02", "fire:exit:tool"}},
      {"removes the other's collider",
       [](GameObject&, GameObject& other) { other.destroyComponent(other.getComponent<BoxCollider>()); },
       {"tool:enter:fire", "fire:enter:tool", "tool:exit:fire", "fire:exit:tool"}},
      {"hides the other",
       [](GameObject&, GameObject& other) { other.setActive(false); },
       {"tool:enter:fire", "tool:exit:fire"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* tool = logged(box("tool", {0, 0}, {100, 100}, true, true));
    tool->addComponent<OnEnter>()->action = c.action;
    logged(box("fire", {60, 0}, {100, 100}));
    // The second step would expose an end that came twice or a continue that came too late.
    steps(2);
    EXPECT_EQ(take(), c.expected);
    clearScene();
  }
}

TEST_F(ContactTest, SceneLoadEndsContactsWithoutCalls) {
  GameObject* keeper = logged(box("keeper", {0, 0}, {100, 100}, true, true));
  keeper->dontDestroyOnLoad();
  logged(box("tool", {0, 80}, {100, 100}, true, true));
  logged(box("fire", {60, 60}, {100, 100}));
  steps(1);
  // All three pairs overlap: keeper and tool are 80 apart in y, keeper and fire 60 in both axes,
  // tool and fire 60 and 20. Three pairs of four lines make 12.
  ASSERT_EQ(take().size(), 12u);
  engine.scene().clearForLoad();
  EXPECT_EQ(take(), Lines{});
  steps(1);
  EXPECT_EQ(take(), Lines{}) << "the kept object touches nothing now";
  ASSERT_EQ(engine.scene().roots().size(), 1u);
}

TEST_F(ContactTest, OverlapPointFindsCollidersInTheWorld) {
  GameObject* a = box("a", {0, 0}, {100, 100});
  GameObject* b = box("b", {40, 0}, {100, 100});
  box("hidden", {0, 0}, {100, 100})->setActive(false);
  auto* ca = a->getComponent<BoxCollider>();
  auto* cb = b->getComponent<BoxCollider>();
  // At x = 20 the point is inside a (-50 to 50) and b (-10 to 90), and at -40 inside a alone. The
  // hidden box covers both points but must not be found. No frame has run yet, so the query can't
  // depend on a step.
  EXPECT_EQ(engine.physics().overlapPoint({20, 0}), (std::vector<BoxCollider*>{ca, cb}));
  EXPECT_EQ(engine.physics().overlapPoint({-40, 0}), (std::vector<BoxCollider*>{ca}));
  b->transform().setPosition({400, 0, 0});
  EXPECT_EQ(engine.physics().overlapPoint({20, 0}), (std::vector<BoxCollider*>{ca}))
      << "follows without a step";
  EXPECT_TRUE(engine.physics().overlapPoint({1000, 0}).empty());
}
