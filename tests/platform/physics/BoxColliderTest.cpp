/*
 * Checks the geometry of box colliders under position, turn, scale, offset and pivot. One table of
 * nearest points worked out by hand serves two tests: the first asks PhysicsWorld::closestPoint,
 * the second probes the physics world's own shape around the same points, so the two descriptions
 * of a box cannot drift apart unnoticed. The last test changes a parent after the collider exists.
 */
#include "tests/platform/physics/PhysicsFixture.h"

using namespace physics_test;

namespace {

struct Placement {
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
  Vec2 size;  // (0, 0): the object's rectangle
  Vec2 offset;
  Vec2 pivot{0.5f, 0.5f};
};

struct ClosestCase {
  const char* name;
  Placement box;
  Vec2 point;
  Vec2 closest;
};

// The first box, 200 x 100 around (100, 50), becomes 100 wide and 200 tall after its quarter turn:
// x from 50 to 150, y from -50 to 150. At 45 degrees a 100 x 100 box reaches 50 * sqrt(2) =
// 70.7107 along the axis. Scale also applies to the offset: with x scale 2, offset 5 puts the
// centre at 10 and the box spans 0 to 20.
const ClosestCase kClosestCases[] = {
    {"turned a quarter, beside", {{100, 50}, 90, {1, 1}, {200, 100}, {}}, {300, 50}, {150, 50}},
    {"turned a quarter, above", {{100, 50}, 90, {1, 1}, {200, 100}, {}}, {100, 400}, {100, 150}},
    {"turned a quarter, off a corner", {{100, 50}, 90, {1, 1}, {200, 100}, {}}, {300, 400}, {150, 150}},
    {"turned a quarter, inside", {{100, 50}, 90, {1, 1}, {200, 100}, {}}, {120, 120}, {120, 120}},
    {"turned an eighth, the corner", {{0, 0}, 45, {1, 1}, {100, 100}, {}}, {200, 0}, {70.7107f, 0}},
    {"scaled, with offset", {{0, 0}, 0, {2, 1}, {10, 10}, {5, 0}}, {0, 20}, {0, 5}},
    {"mirrored, with offset", {{0, 0}, 0, {-1, 1}, {10, 10}, {5, 0}}, {-20, 0}, {-10, 0}},
    {"the rectangle, pivot at a corner", {{0, 0}, 0, {1, 1}, {0, 0}, {0, 0}, {0, 0}}, {-10, -10}, {0, 0}},
    {"the rectangle, turned", {{0, 0}, 90, {1, 1}, {0, 0}, {0, 0}, {0, 0}}, {-200, 10}, {-50, 10}},
};

}  // namespace

class BoxColliderTest : public PhysicsFixture {
 protected:
  BoxCollider* place(const Placement& p) {
    GameObject* o = engine.scene().createObject("box");
    RectTransform& t = o->transform();
    // This rectangle counts only in cases whose collider size is (0, 0).
    t.sizeDelta = {100, 50};
    t.pivot = p.pivot;
    t.setPosition(Vec3(p.position));
    t.setLocalEulerAngles({0, 0, p.rotation});
    t.setLocalScale({p.scale.x, p.scale.y, 1});
    auto* collider = o->addComponent<BoxCollider>();
    collider->size = p.size;
    collider->offset = p.offset;
    return collider;
  }
};

TEST_F(BoxColliderTest, ClosestPointOnTurnedAndScaledBoxes) {
  for (const ClosestCase& c : kClosestCases) {
    SCOPED_TRACE(c.name);
    BoxCollider* collider = place(c.box);
    Vec2 got = PhysicsWorld::closestPoint(*collider, c.point);
    EXPECT_NEAR(got.x, c.closest.x, 1e-3);
    EXPECT_NEAR(got.y, c.closest.y, 1e-3);
    clearScene();
  }
}

TEST_F(BoxColliderTest, ClosestPointOfAPointInsideIsThePointItself) {
  BoxCollider* collider = place({{10, 20}, 33, {1.5f, 1}, {80, 40}, {3, 4}});
  const Vec2 inside{12.25f, 21.5f};
  EXPECT_EQ(PhysicsWorld::closestPoint(*collider, inside), inside);
}

TEST_F(BoxColliderTest, WorldShapeMatchesTheBoxOfTheCollider) {
  // The Box2D shape must cover what closestPoint describes: probe just inside
  // and just outside each case's nearest point.
  for (const ClosestCase& c : kClosestCases) {
    SCOPED_TRACE(c.name);
    BoxCollider* collider = place(c.box);
    Vec2 away = c.point - c.closest;
    if (away.length() > 0) {
      // Points from the border towards the centre. Stepping 2 units each way keeps rounding at the
      // edge from deciding the result.
      Vec2 in = collider->worldBox().center - c.closest;
      EXPECT_EQ(engine.physics().overlapPoint(c.closest + in / in.length() * 2).size(), 1u) << "just inside";
      EXPECT_TRUE(engine.physics().overlapPoint(c.closest + away / away.length() * 2).empty())
          << "just outside";
    } else {
      // The point is its own nearest point, so away has length 0 and gives no direction to divide
      // out.
      EXPECT_EQ(engine.physics().overlapPoint(c.point).size(), 1u);
    }
    clearScene();
  }
}

TEST_F(BoxColliderTest, FollowsItsParentsMoveTurnAndScale) {
  GameObject* parent = engine.scene().createObject("panel");
  BoxCollider* collider = place({{100, 0}, 0, {1, 1}, {20, 20}, {}});
  collider->gameObject().setParent(parent);
  parent->transform().setLocalEulerAngles({0, 0, 90});
  parent->transform().setLocalScale({2, 2, 1});
  parent->transform().setPosition({10, 10, 0});
  // The child's pivot sits at parent + rotate90(2 * (100, 0)) = (10, 210), its box 40 x 40.
  EXPECT_EQ(engine.physics().overlapPoint({10 + 19, 210 - 19}).size(), 1u);
  EXPECT_TRUE(engine.physics().overlapPoint({10 + 21, 210}).empty());
  OrientedBox world = collider->worldBox();
  EXPECT_NEAR(world.center.x, 10, 1e-3);
  EXPECT_NEAR(world.center.y, 210, 1e-3);
  EXPECT_NEAR(world.halfSize.x, 20, 1e-3);
}
