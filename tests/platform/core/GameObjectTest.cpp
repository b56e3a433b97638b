/*
 * Exercises the life of objects and components in a real Engine: placement under a parent,
 * activation, deferred destruction, and the clearing of pointers to things that went away. Holder
 * and SelfKept expose their pointers through class registration, and the tests watch those
 * pointers change as frames run. Calls such as destroy only mark their target, so a test has to
 * run engine.frame before it checks the final state.
 */
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"

using namespace engine;

namespace {

class Holder : public Behaviour {
 public:
  static Holder* instance;
  GameObject* target = nullptr;
  std::vector<GameObject*> targets;
  int enables = 0, disables = 0;
  void start() override { instance = this; }
  void onEnable() override { ++enables; }
  void onDisable() override { --disables; }
};
Holder* Holder::instance = nullptr;

/// A self pointer declared in the registration: the engine keeps it.
class SelfKept : public Behaviour {
 public:
  static SelfKept* Instance;
  SelfKept* seenInAwake = nullptr;
  void awake() override { seenInAwake = Instance; }
};
SelfKept* SelfKept::Instance = nullptr;

}  // namespace

// Holder never nulls these pointers itself. The destroy test expects them cleared, which depends
// on their being listed here.
RESCUE_CLASS(Holder) {
  c.staticField("instance", &Holder::instance);
  c.field("target", &Holder::target);
  c.field("targets", &Holder::targets);
}

// Unlike Holder, which assigns its static pointer in start, SelfKept has no assignment of its own.
// This declaration makes the engine fill Instance before awake runs and marks the field as isSelf.
RESCUE_CLASS(SelfKept) { RESCUE_SELF(Instance); }

class GameObjectFixture : public ::testing::Test {
 protected:
  void SetUp() override { Time::reset(); }
  Engine engine;
  // Bound from engine, so it must stay declared after it: members are initialised in declaration
  // order.
  Scene& scene = engine.scene();
};

TEST_F(GameObjectFixture, ReparentKeepsWorldPlacementOnlyWhenAsked) {
  GameObject* a = scene.createObject("a");
  a->transform().setLocalPosition({100, 50});
  a->transform().setLocalEulerAngles({0, 0, 90});
  a->transform().setLocalScale({2, 2, 1});
  GameObject* b = scene.createObject("b");
  b->transform().setLocalPosition({10, 0});

  // With true, the local values are recomputed so that the world placement stays. The offset (-90,
  // -50) from a, turned back by 90 degrees and halved, gives a local position of (-25, 45), and
  // the local scale becomes 0.5 to cancel the parent's 2.
  b->setParent(a, true);
  EXPECT_NEAR(b->transform().position().x, 10, 1e-3);
  EXPECT_NEAR(b->transform().position().y, 0, 1e-3);
  EXPECT_NEAR(b->transform().rotation(), 0, 1e-3);
  EXPECT_NEAR(b->transform().lossyScale().x, 1, 1e-4);

  b->setParent(nullptr);
  // The first reparenting rewrote the local position, so it is set again to give the second case a
  // known start.
  b->transform().setLocalPosition({10, 0});
  b->setParent(a, false);
  // Local values kept: (10, 0) rotated by 90 and scaled by 2 from (100, 50).
  EXPECT_NEAR(b->transform().position().x, 100, 1e-3);
  EXPECT_NEAR(b->transform().position().y, 70, 1e-3);
  EXPECT_EQ(b->parent(), a);
}

TEST_F(GameObjectFixture, AnchorsPlaceChildrenInTheParentsRectangle) {
  GameObject* canvas = scene.createObject("canvas");
  canvas->transform().sizeDelta = {1920, 1080};
  GameObject* corner = scene.createObject("corner", canvas);
  auto& t = corner->transform();
  t.anchorMin = t.anchorMax = {1, 0};  // lower right
  t.pivot = {1, 0};
  t.sizeDelta = {200, 100};
  t.setAnchoredPosition({-20, 20});
  // The canvas is centred on the origin, so its lower right corner is (960, -540). The pivot sits
  // on the child's own lower right corner, and the anchored offset (-20, 20) puts it at (940,
  // -520).
  EXPECT_NEAR(t.position().x, 960 - 20, 1e-3);
  EXPECT_NEAR(t.position().y, -540 + 20, 1e-3);
  GameObject* stretch = scene.createObject("stretch", canvas);
  stretch->transform().anchorMin = {0, 0};
  stretch->transform().anchorMax = {1, 1};
  // With the anchors apart, sizeDelta is added to the span between them instead of being the size
  // itself: 1920 - 40 = 1880 wide and 1080 + 0 high.
  stretch->transform().sizeDelta = {-40, 0};
  EXPECT_EQ(stretch->transform().size(), (Vec2{1880, 1080}));
}

TEST_F(GameObjectFixture, DestroyIsDeferredAndClearsReferencesAndSelfPointers) {
  GameObject* keeper = scene.createObject("keeper");
  Holder* holder = keeper->addComponent<Holder>();
  GameObject* doomed = scene.createObject("doomed");
  GameObject* doomedChild = scene.createObject("child", doomed);
  holder->target = doomedChild;
  holder->targets = {doomed, keeper};
  // Lets Holder's start run, which is where it sets its static instance.
  engine.frame(0.016f);
  EXPECT_EQ(Holder::instance, holder);

  doomed->destroy();
  EXPECT_TRUE(scene.isAlive(doomed)) << "still there until the end of the frame";
  engine.frame(0.016f);
  EXPECT_FALSE(scene.isAlive(doomed));
  // Only the parent was destroyed; the child goes with it, and so does the reference to the child.
  EXPECT_EQ(holder->target, nullptr);
  // The dead entry becomes null in place and is not erased, so the other entries keep their index.
  // Code that walks such a list has to expect nulls.
  EXPECT_EQ(holder->targets, (std::vector<GameObject*>{nullptr, keeper}));

  keeper->destroy();
  engine.frame(0.016f);
  EXPECT_EQ(Holder::instance, nullptr);
}

TEST_F(GameObjectFixture, HidingAParentDisablesBehavioursBelowOnce) {
  GameObject* parent = scene.createObject("p");
  GameObject* child = scene.createObject("c", parent);
  Holder* h = child->addComponent<Holder>();
  EXPECT_EQ(h->enables, 1);
  child->setActive(false);
  parent->setActive(false);
  child->setActive(true);  // still hidden by its parent
  EXPECT_FALSE(h->isActiveAndEnabled());
  parent->setActive(true);
  // One enable came from addComponent and one from showing the parent. Showing the child under its
  // hidden parent added none.
  EXPECT_EQ(h->enables, 2);
  EXPECT_EQ(h->disables, -1);
}

TEST_F(GameObjectFixture, ComponentsAddedAndRemovedAtRunTime) {
  GameObject* o = scene.createObject("o");
  engine.frame(0.016f);
  Holder* h = o->addComponent<Holder>();
  EXPECT_EQ(h->enables, 1) << "awake and enable run at once on an active object";
  EXPECT_FALSE(h->started());
  engine.frame(0.016f);
  EXPECT_TRUE(h->started());
  o->destroyComponent(h);
  // A lookup by type already misses the component before any frame has run; the component list is
  // checked only after the next frame.
  EXPECT_EQ(o->getComponent<Holder>(), nullptr);
  engine.frame(0.016f);
  EXPECT_TRUE(o->components().empty());
}

namespace {
// Removes a sibling component while its object is being destroyed, as a tool
// removes its front canvas when disabled.
class SiblingRemover : public Behaviour {
 public:
  Component* sibling = nullptr;
  void onDisable() override {
    // Runs inside the teardown of the same object, so this request arrives while the object's
    // components are already being taken down.
    if (sibling) gameObject().destroyComponent(sibling);
  }
};
}  // namespace

RESCUE_CLASS(SiblingRemover) {}

TEST_F(GameObjectFixture, ComponentRemovedDuringItsObjectsDestroyIsSafe) {
  GameObject* o = scene.createObject("tool");
  Holder* sibling = o->addComponent<Holder>();
  o->addComponent<SiblingRemover>()->sibling = sibling;
  engine.frame(0.016f);
  o->destroy();
  engine.frame(0.016f);  // the removal is queued while the object is torn down
  EXPECT_FALSE(scene.isAlive(o));
}

TEST_F(GameObjectFixture, SelfPointerIsSetAsTheComponentWakesAndClearedWhenItGoes) {
  GameObject* hidden = scene.createObject("hidden");
  // Must come before addComponent, which on an active object would run awake at once and set the
  // pointer.
  hidden->setActive(false);
  SelfKept* waiting = hidden->addComponent<SelfKept>();
  EXPECT_EQ(SelfKept::Instance, nullptr) << "not awake while its object is hidden";

  SelfKept* first = scene.createObject("first")->addComponent<SelfKept>();
  EXPECT_EQ(SelfKept::Instance, first);
  EXPECT_EQ(first->seenInAwake, first) << "already set in its own awake";
  hidden->setActive(true);
  EXPECT_EQ(SelfKept::Instance, waiting) << "the last one to wake wins";

  first->setEnabled(false);
  EXPECT_EQ(SelfKept::Instance, waiting) << "disabling is not going away";
  hidden->destroy();
  engine.frame(0.016f);
  // The pointer does not fall back to first, although that component is still alive: when its
  // holder goes, it becomes null until another component wakes.
  EXPECT_EQ(SelfKept::Instance, nullptr);
  first->gameObject().destroy();
  engine.frame(0.016f);
  EXPECT_EQ(SelfKept::Instance, nullptr);

  const FieldInfo* f = ClassRegistry::get().find("SelfKept")->field("Instance");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isStatic && f->isSelf) << "readable as a static field by the driver";
}
