/*
 * Shows that references and method bindings identify an object by its id and not by its address.
 * Each test destroys an object, tries to get a new one allocated at the same address, and checks
 * that the old reference or binding does not reach the newcomer. When the address is not reused
 * the case cannot be set up, and the test skips its remaining checks.
 */
#include <gtest/gtest.h>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"

using namespace engine;

namespace {

class IdReceiver : public Behaviour {
 public:
  int hits = 0;
  void Hit() { ++hits; }
};

}  // namespace

RESCUE_CLASS(IdReceiver) { c.method("Hit", &IdReceiver::Hit); }

/// An object is destroyed and a newcomer is allocated at its address, as freed memory is reused.
class ObjectIdFixture : public ::testing::Test {
 protected:
  void SetUp() override { Log::setQuiet(true); }
  void TearDown() override { Log::setQuiet(false); }

  void destroyNow(GameObject* o) {
    o->destroy();
    engine.frame(1.0f / 60);
  }
  /// Creates objects until one lands at the address; null when the allocator never gives it back
  /// (sanitizer builds keep freed memory out of use).
  GameObject* newcomerAt(const void* address) {
    // Misses stay alive in the scene, so their memory remains taken and each further attempt has
    // to land somewhere else. The old pointer is compared only as an address and is not
    // dereferenced.
    for (int i = 0; i < 32; ++i)
      if (GameObject* o = scene.createObject("Newcomer"); o == address) return o;
    return nullptr;
  }

  Engine engine;
  Scene& scene = engine.scene();
};

TEST_F(ObjectIdFixture, ARefToAFreedObjectStaysDeadWhenANewcomerTakesItsAddress) {
  GameObject* old = scene.createObject("Old");
  Ref<GameObject> ref = old;
  ObjectId oldId = old->id();
  EXPECT_EQ(scene.get(ref), old);
  destroyNow(old);
  EXPECT_FALSE(scene.isAlive(oldId));
  EXPECT_EQ(scene.get(ref), nullptr);

  GameObject* newcomer = newcomerAt(old);
  if (!newcomer) GTEST_SKIP() << "the allocator did not reuse the freed address";
  EXPECT_NE(newcomer->id(), oldId);
  EXPECT_TRUE(scene.isAlive(newcomer->id()));
  EXPECT_FALSE(scene.isAlive(oldId));
  EXPECT_EQ(scene.get(ref), nullptr);
}

TEST_F(ObjectIdFixture, ABindingWhoseTargetDiesIsClearedAndNeverReachesANewcomer) {
  GameObject* old = scene.createObject("Old");
  old->addComponent<IdReceiver>();
  auto* button = scene.createObject("Button")->addComponent<Button>();
  // This binding sits in a component's field, where the engine can find it and clear its target.
  // The local binding in the next test has no such owner.
  button->onClick = {{&scene, old, "IdReceiver", "Hit", {}}};
  engine.frame(1.0f / 60);
  destroyNow(old);

  EXPECT_EQ(button->onClick[0].target.address(), nullptr) << "cleared like an object field";
  EXPECT_EQ(button->onClick[0].method, "Hit") << "what was bound stays readable";
  GameObject* newcomer = newcomerAt(old);
  if (!newcomer) GTEST_SKIP() << "the allocator did not reuse the freed address";
  auto* receiver = newcomer->addComponent<IdReceiver>();
  engine.frame(1.0f / 60);
  button->press();
  // The newcomer carries the same class and method as the old target, so a binding resolved by
  // address would have raised hits to 1.
  EXPECT_EQ(receiver->hits, 0);
}

TEST_F(ObjectIdFixture, ABindingKeptOutsideTheFieldTableChecksItsTargetById) {
  GameObject* old = scene.createObject("Old");
  old->addComponent<IdReceiver>();
  // A plain local that no component holds, so its target is not cleared for it. The check made by
  // invoke itself has to notice that the id is dead.
  MethodBinding kept{&scene, old, "IdReceiver", "Hit", {}};
  engine.frame(1.0f / 60);
  // Shows that the binding works while its target lives, so the false result below can only come
  // from the target's death.
  EXPECT_TRUE(kept.invoke());
  destroyNow(old);

  GameObject* newcomer = newcomerAt(old);
  if (!newcomer) GTEST_SKIP() << "the allocator did not reuse the freed address";
  auto* receiver = newcomer->addComponent<IdReceiver>();
  engine.frame(1.0f / 60);
  EXPECT_FALSE(kept.invoke());
  EXPECT_EQ(receiver->hits, 0);
}
