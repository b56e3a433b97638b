// Which behaviours a frame calls, and in what order, as the tree changes before and during the frame.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"

using namespace engine;

namespace {

// Every actor appends here, so the order of entries is the order of calls. Stage::frame() empties
// it first, so an expectation covers one frame only.
std::vector<std::string> g_calls;
// Off by default, so physics steps leave no entries in the tables of update calls below.
bool g_recordFixed = false;

/// Records its start and updates by label; runs an armed step once, in its next update or physics step.
class Actor : public Behaviour {
 public:
  std::string label;
  std::function<void()> onUpdate;
  std::function<void()> onFixed;

  void start() override { g_calls.push_back(label + ".start"); }
  void update() override {
    // Recorded before the step runs, so an actor that hides its own object is still listed: "a" in
    // ParentDeactivatedByItsOwnBehaviour.
    g_calls.push_back(label);
    // The exchange empties the member first, so the step runs in one frame only, and the local
    // keeps the callable alive while it changes the tree.
    if (auto step = std::exchange(onUpdate, nullptr)) step();
  }
  void fixedUpdate() override {
    if (g_recordFixed) g_calls.push_back(label + ".fixed");
    if (auto step = std::exchange(onFixed, nullptr)) step();
  }
};

using Calls = std::vector<std::string>;

/// A started stage: roots A (actors a, a2; child A1 with a1) and B (b), a hidden root H (h, never started)
/// and a root G (g) hidden after it started.
struct Stage {
  Engine& engine;
  // Raw pointers into the engine's scene: once a case has destroyed an object and the frame has
  // ended, its pointer must not be used.
  GameObject *A, *A1, *B, *H, *G;
  Actor *a, *a2, *a1, *b, *h, *g;

  explicit Stage(Engine& e) : engine(e) {
    A = object("A");
    A1 = object("A1", A);
    B = object("B");
    H = object("H");
    G = object("G");
    a = actor(A, "a");
    a2 = actor(A, "a2");
    a1 = actor(A1, "a1");
    b = actor(B, "b");
    g = actor(G, "g");
    // Hidden before h is added and before the first frame, so h has no start behind it, and
    // showing H later yields "h.start".
    H->setActive(false);
    h = actor(H, "h");
    // Runs the pending starts of a, a2, a1, b and g. G is hidden only afterwards, so g returns
    // without a second "g.start"; the clear then drops these warm-up entries.
    engine.frame(0);
    G->setActive(false);
    g_calls.clear();
  }
  GameObject* object(const std::string& name, GameObject* parent = nullptr) {
    return engine.scene().createObject(name, parent);
  }
  Actor* actor(GameObject* o, std::string label) {
    auto* actor = o->addComponent<Actor>();
    // The label is set after addComponent() returns, so entries such as "n.start" also show that
    // start() was not called while the component was being added.
    actor->label = std::move(label);
    return actor;
  }
  Calls frame(float dt = 0.01f) {
    g_calls.clear();
    engine.frame(dt);
    return g_calls;
  }
};

struct OrderCase {
  const char* name;
  // Runs once, before the first of the two frames; a step it arms fires within that first frame.
  std::function<void(Stage&)> arm;  // between frames: changes the tree or arms an actor's step
  Calls first, second;
};

class LiveBehaviourOrder : public ::testing::TestWithParam<OrderCase> {
 protected:
  void SetUp() override {
    // Time and the two globals outlive a test, while the engine is a member built anew for each
    // one.
    Time::reset();
    g_calls.clear();
    g_recordFixed = false;
  }
  Engine engine;
};

// Depth first: A's own components, then its child's, then the next root; h and g are missing
// because their objects are hidden. It must stay above kOrderCases, which copies it during static
// initialisation.
const Calls kAll = {"a", "a2", "a1", "b"};

const OrderCase kOrderCases[] = {
    {"SceneOrderComponentsThenChildren", [](Stage&) {}, kAll, kAll},
    {"SiblingIndexChangesTheOrder",
     [](Stage& s) { s.B->setSiblingIndex(0); },
     {"b", "a", "a2", "a1"},
     {"b", "a", "a2", "a1"}},
    {"ReparentedObjectMovesInTheOrder",
     [](Stage& s) { s.A1->setParent(s.B); },
     {"a", "a2", "b", "a1"},
     {"a", "a2", "b", "a1"}},
    {"DisabledBehaviourIsSkipped",
     [](Stage& s) { s.a2->setEnabled(false); },
     {"a", "a1", "b"},
     {"a", "a1", "b"}},
    {"ReorderDuringUpdateWaitsForTheNextFrame",
     [](Stage& s) { s.a->onUpdate = [&s] { s.B->setSiblingIndex(0); }; },
     kAll,
     {"b", "a", "a2", "a1"}},
    {"ReparentDuringUpdateWaitsForTheNextFrame",
     [](Stage& s) { s.a->onUpdate = [&s] { s.A1->setParent(s.B); }; },
     kAll,
     {"a", "a2", "b", "a1"}},
    {"AddedDuringUpdateStartsBeforeItsFirstUpdateNextFrame",
     [](Stage& s) { s.a->onUpdate = [&s] { s.actor(s.A1, "n"); }; },
     kAll,
     {"n.start", "a", "a2", "a1", "n", "b"}},
    {"AddedDuringUpdateOnANewObject",
     [](Stage& s) { s.a2->onUpdate = [&s] { s.actor(s.object("N", s.A), "n"); }; },
     kAll,
     {"n.start", "a", "a2", "a1", "n", "b"}},
    {"AddedDuringUpdateToAHiddenObjectNeverRuns",
     [](Stage& s) { s.a->onUpdate = [&s] { s.actor(s.H, "n"); }; }, kAll, kAll},
    {"StartedBehaviourEnabledByAnEarlierOneRunsThisFrame",
     [](Stage& s) {
       // b started in the warm-up frame, so when a enables it again it still gets its turn in the
       // same frame, with no new start.
       s.b->setEnabled(false);
       s.a->onUpdate = [&s] { s.b->setEnabled(true); };
     },
     kAll, kAll},
    {"NeverStartedBehaviourEnabledDuringUpdateStartsNextFrame",
     [](Stage& s) {
       Actor* d = s.actor(s.B, "d");
       // Disabled before any frame, so d has not started when a enables it. The first frame passes
       // it over; the second calls "d.start" ahead of all updates and d after b.
       d->setEnabled(false);
       s.a->onUpdate = [d] { d->setEnabled(true); };
     },
     kAll,
     {"d.start", "a", "a2", "a1", "b", "d"}},
    {"DisabledByAnEarlierOneIsSkipped",
     [](Stage& s) { s.a->onUpdate = [&s] { s.b->setEnabled(false); }; },
     {"a", "a2", "a1"},
     {"a", "a2", "a1"}},
    {"DisablingAnEarlierOneLeavesItsUpdateDone",
     [](Stage& s) { s.b->onUpdate = [&s] { s.a->setEnabled(false); }; },
     kAll,
     {"a2", "a1", "b"}},
    {"ComponentDestroyedMidFrameIsSkipped",
     [](Stage& s) { s.a->onUpdate = [&s] { s.B->destroyComponent(s.b); }; },
     {"a", "a2", "a1"},
     {"a", "a2", "a1"}},
    // As before: an object's destroy takes effect at the end of the frame, so its behaviours still run in it.
    {"ObjectDestroyedMidFrameStillRunsThisFrame",
     [](Stage& s) { s.a->onUpdate = [&s] { s.B->destroy(); }; },
     kAll,
     {"a", "a2", "a1"}},
    {"ObjectDeactivatedByASiblingsUpdateIsSkipped",
     [](Stage& s) { s.a->onUpdate = [&s] { s.B->setActive(false); }; },
     {"a", "a2", "a1"},
     {"a", "a2", "a1"}},
    {"ParentDeactivatedByItsOwnBehaviour",
     [](Stage& s) { s.a->onUpdate = [&s] { s.A->setActive(false); }; },
     {"a", "b"},
     {"b"}},
    {"ObjectActivatedDuringUpdateRunsFromTheNextFrame",
     [](Stage& s) { s.a->onUpdate = [&s] { s.G->setActive(true); }; },
     kAll,
     {"a", "a2", "a1", "b", "g"}},
    {"ObjectActivatedBetweenFramesRunsAtOnce",
     [](Stage& s) { s.G->setActive(true); },
     {"a", "a2", "a1", "b", "g"},
     {"a", "a2", "a1", "b", "g"}},
    {"HiddenNeverStartedObjectShownStartsFirst",
     [](Stage& s) { s.H->setActive(true); },
     {"h.start", "a", "a2", "a1", "b", "h"},
     {"a", "a2", "a1", "b", "h"}},
    {"ReparentedUnderAHiddenObjectDuringUpdate",
     [](Stage& s) { s.a->onUpdate = [&s] { s.A1->setParent(s.G); }; },
     {"a", "a2", "b"},
     {"a", "a2", "b"}},
    {"ReparentedOutOfAHiddenObjectDuringUpdate",
     [](Stage& s) {
       GameObject* inner = s.object("Inner", s.G);
       // i is added under the hidden G and so has not started. Once moved, Inner is A's last
       // child, which puts i after a1 and before b.
       s.actor(inner, "i");
       s.a->onUpdate = [&s, inner] { inner->setParent(s.A); };
     },
     kAll,
     {"i.start", "a", "a2", "a1", "i", "b"}},
    {"DestroyedAndReplacedBetweenFrames",
     [](Stage& s) {
       s.A1->destroy();
       // destroy() takes effect at the end of a frame, so one is run here to remove A1 before the
       // name is used again. The expected calls begin with the frame after it.
       s.frame();
       s.actor(s.object("A1", s.A), "r");
     },
     {"r.start", "a", "a2", "r", "b"},
     {"a", "a2", "r", "b"}},
};

TEST_P(LiveBehaviourOrder, FramesCallTheLiveBehavioursInSceneOrder) {
  Stage stage(engine);
  // The first frame shows what a change does while the frame is under way, the second what remains
  // of it once the step is spent.
  GetParam().arm(stage);
  EXPECT_EQ(stage.frame(), GetParam().first) << "first frame";
  EXPECT_EQ(stage.frame(), GetParam().second) << "second frame";
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LiveBehaviourOrder, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Shares the set-up and engine, but TEST_F supplies no parameter, so GetParam() must not be called
// in these tests.
class LiveBehaviourSteps : public LiveBehaviourOrder {};

// Each physics step of a frame takes the behaviours as they are at that step.
TEST_F(LiveBehaviourSteps, PhysicsStepsSeeChangesOfTheStepsBefore) {
  Stage stage(engine);
  g_recordFixed = true;
  // Runs in the first step, ahead of b's turn, so "b.fixed" never appears. n waits for the second
  // step, where its start precedes every fixedUpdate.
  stage.a->onFixed = [&stage] {
    stage.actor(stage.A1, "n");
    stage.B->setActive(false);
  };
  // A frame of 0.04 takes two physics steps before its updates. n started in the second, so it
  // already updates in this frame.
  EXPECT_EQ(stage.frame(0.04f),
            (Calls{"a.fixed", "a2.fixed", "a1.fixed",                        // first step
                   "n.start", "a.fixed", "a2.fixed", "a1.fixed", "n.fixed",  // second step
                   "a", "a2", "a1", "n"}));
}

// A loaded scene follows the roots kept across the load; its hidden objects, built with hooks held back,
// join the frame once shown.
TEST_F(LiveBehaviourSteps, LoadedSceneFollowsKeptRootsAndItsHiddenObjectsJoinWhenShown) {
  Stage stage(engine);
  stage.B->dontDestroyOnLoad();
  GameObject* shown = nullptr;
  engine.scenes().setBuildList({"Next"});
  engine.scenes().setBuilder([&](const std::string&, Scene& scene) {
    GameObject* hidden = scene.createObject("Hidden");
    // Hidden before x and z are added, so their starts wait until the object is shown.
    hidden->setActive(false);
    stage.actor(hidden, "x");
    shown = scene.createObject("Shown");
    stage.actor(shown, "y");
    // Created after Shown but placed under Hidden, so z runs before y: the tree decides, not the
    // order of creation.
    stage.actor(scene.createObject("Child", hidden), "z");
    return true;
  });
  stage.a->onUpdate = [&] { engine.scenes().loadScene("Next"); };
  // The load requested by a waits until a2, a1 and b have updated. The new scene's y then starts
  // within this frame, but first updates in the next.
  EXPECT_EQ(stage.frame(), (Calls{"a", "a2", "a1", "b", "y.start"}));
  EXPECT_EQ(stage.frame(), (Calls{"b", "y"}));
  // Both starts come before any update, even that of b, which leads the updates as the kept root.
  engine.scene().findPath("Hidden")->setActive(true);
  EXPECT_EQ(stage.frame(), (Calls{"x.start", "z.start", "b", "x", "z", "y"}));
  shown->destroy();
  // y still runs in the frame after destroy() was called and is gone from the one after that.
  EXPECT_EQ(stage.frame(), (Calls{"b", "x", "z", "y"}));
  EXPECT_EQ(stage.frame(), (Calls{"b", "x", "z"}));
}

}  // namespace
