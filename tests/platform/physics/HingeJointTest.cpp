/*
 * Runs hinge joints and simulated rigid bodies through whole engine frames and checks where the
 * objects' transforms end up. Most chains start at a body that is not simulated and moves only by
 * its transform, followed by links whose joints each connect to the body before. Between calls to
 * steps, which run one physics step per frame, the tests change transforms, joints or objects and
 * then read positions and rotations back. The joints come into being during a step, so anchors
 * depend on where the bodies stand at that moment.
 */
#include "tests/platform/physics/PhysicsFixture.h"

using namespace physics_test;

class HingeJointTest : public PhysicsFixture {
 protected:
  // Both the length of a link's box and the spacing of the pivots; the expected distances in the
  // tests rest on it.
  static constexpr float kLink = 40;

  /// A body moved by its transform, as a dragged nozzle is.
  GameObject* nozzle(Vec2 at) {
    GameObject* o = engine.scene().createObject("nozzle");
    o->transform().setPosition(Vec3(at));
    o->addComponent<RigidBody>();
    return o;
  }
  /// Links laid out to the right of end, each hinged at its pivot to the one before.
  std::vector<GameObject*> hose(GameObject* end, int links, float gravityScale) {
    std::vector<GameObject*> out;
    RigidBody* previous = end->getComponent<RigidBody>();
    for (int i = 1; i <= links; ++i) {
      // With the end at {0, 0} the pivots lie at x = 40, 80, 120 and so on, so neighbours start
      // exactly kLink apart.
      GameObject* link = box("link" + std::to_string(i), position(end) + Vec2{kLink * i, 0}, {kLink, 10});
      auto* body = link->addComponent<RigidBody>();
      body->simulated = true;
      body->gravityScale = gravityScale;
      // Damping takes the swing out of the links, so that they are at rest when the tests measure
      // them.
      body->linearDamping = 2;
      body->angularDamping = 2;
      link->addComponent<HingeJoint>()->connectedBody = previous;
      previous = body;
      out.push_back(link);
    }
    return out;
  }
  static float distance(GameObject* a, GameObject* b) { return (position(a) - position(b)).length(); }
  // The local angle is also the world angle here, because the measured objects are roots.
  static float rotation(GameObject* o) { return o->transform().localEulerAngles().z; }
};

TEST_F(HingeJointTest, HoseFollowsItsDraggedEnd) {
  GameObject* end = nozzle({0, 0});
  std::vector<GameObject*> links = hose(end, 4, 0);
  steps(1);  // the joints are made
  Vec2 lastStart = position(links.back());
  for (int i = 1; i <= 30; ++i) {
    // Each step moves the end by 10 to the right and about 6.7 up, reaching {300, 200} at i = 30.
    // Stepping after every small move makes the links trail behind instead of meeting one large
    // jump.
    end->transform().setPosition(Vec3(Vec2{10.0f * i, 200.0f * i / 30}));
    steps(1);
  }
  steps(50);
  EXPECT_EQ(position(end), (Vec2{300, 200})) << "the dragged end is not pulled back";
  // The first link was hinged 40 to the right of the end, and the end never turns, so its pin is
  // now at {340, 200}.
  Vec2 pin = position(end) + Vec2{kLink, 0};
  EXPECT_NEAR(position(links[0]).x, pin.x, 1.0);
  EXPECT_NEAR(position(links[0]).y, pin.y, 1.0);
  for (size_t i = 1; i < links.size(); ++i) EXPECT_NEAR(distance(links[i], links[i - 1]), kLink, 1.0) << i;
  EXPECT_GT((position(links.back()) - lastStart).length(), 150) << "the far end came along";
}

TEST_F(HingeJointTest, SimulatedHoseHangsUnderGravity) {
  GameObject* end = nozzle({0, 0});
  std::vector<GameObject*> links = hose(end, 4, 1);
  steps(300);
  for (size_t i = 0; i < links.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(position(links[i]).x, kLink, 1.0) << "hangs straight down from its pin on the nozzle";
    // Every link's pivot is its own position, so link 0 sits at the pin's height and the others
    // hang at -40, -80 and -120.
    EXPECT_NEAR(position(links[i]).y, -kLink * i, 1.0);
  }
  EXPECT_EQ(position(end), (Vec2{0, 0}));
  // A link pointing down has turned a quarter; rotations are written back within 0 to 360.
  EXPECT_NEAR(rotation(links[0]), 270, 1.0);
}

TEST_F(HingeJointTest, PinToTheWorldAndAngleLimits) {
  struct Case {
    const char* name;
    bool useLimits;
    float lower, upper, rotation;
  };
  // Falling turns the arm clockwise, through negative angles: the free one rests at -90, read back
  // as 270, and the limited one stops at its lower limit of -30, read back as 330.
  const Case cases[] = {
      {"free", false, 0, 0, 270},
      {"limited", true, -30, 30, 330},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* arm = box("arm", {100, 100}, {kLink, 10});
    // An offset of 20 puts the box's left edge on the pivot; a box centred there would be balanced
    // and would not turn.
    arm->getComponent<BoxCollider>()->offset = {kLink / 2, 0};  // the weight hangs off the pin
    auto* body = arm->addComponent<RigidBody>();
    body->simulated = true;
    body->linearDamping = 2;
    body->angularDamping = 2;
    // No connectedBody is set, which pins the arm to a point of the world.
    auto* hinge = arm->addComponent<HingeJoint>();
    hinge->useLimits = c.useLimits;
    hinge->lowerAngle = c.lower;
    hinge->upperAngle = c.upper;
    steps(300);
    EXPECT_NEAR(rotation(arm), c.rotation, 1.5);
    EXPECT_NEAR(position(arm).x, 100, 0.5) << "stays on its pin";
    EXPECT_NEAR(position(arm).y, 100, 0.5);
    EXPECT_EQ(hinge->connectedAnchor, (Vec2{100, 100})) << "the world pin, set where the anchor was";
    clearScene();
  }
}

TEST_F(HingeJointTest, GravityMovesOnlySimulatedBodies) {
  struct Case {
    const char* name;
    bool simulated;
    float gravityScale, y;
  };
  // Box2D integrates velocity first: after n steps y = -g dt^2 n (n + 1) / 2.
  const float fallen = PhysicsWorld::kGravity * Time::kFixedDeltaTime * Time::kFixedDeltaTime * 50 * 51 / 2;
  // Fifty steps give 50 * 51 / 2 = 1275 squared time steps of fall. The result is proportional to
  // gravityScale, so half the scale gives half the distance.
  const Case cases[] = {
      {"simulated", true, 1, fallen},
      {"half gravity", true, 0.5f, fallen / 2},
      {"no gravity", true, 0, 0},
      {"moved by its transform", false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = box("ball", {0, 0}, {20, 20});
    auto* body = o->addComponent<RigidBody>();
    body->simulated = c.simulated;
    body->gravityScale = c.gravityScale;
    // The count must stay equal to the 50 used in working out the expected fall.
    steps(50);
    EXPECT_NEAR(position(o).y, c.y, 0.5);
    clearScene();
  }
}

TEST_F(HingeJointTest, CodeMovesASimulatedBody) {
  GameObject* o = box("segment", {0, 0}, {20, 20});
  auto* body = o->addComponent<RigidBody>();
  body->simulated = true;
  body->gravityScale = 0;
  // The body has been through a step before it is moved, so the new pose has to replace one that
  // the simulation already holds.
  steps(1);
  o->transform().setPosition({300, 40, 0});
  o->transform().setLocalEulerAngles({0, 0, 45});
  steps(1);
  EXPECT_NEAR(position(o).x, 300, 1e-2);
  EXPECT_NEAR(position(o).y, 40, 1e-2);
  EXPECT_NEAR(rotation(o), 45, 1e-2);
}

TEST_F(HingeJointTest, JointsOutliveTheirNeighbours) {
  GameObject* end = nozzle({0, 0});
  std::vector<GameObject*> links = hose(end, 2, 1);
  steps(20);
  end->destroy();
  // The step lets the destruction take effect before the joint is read.
  steps(1);
  auto* hinge = links[0]->getComponent<HingeJoint>();
  EXPECT_EQ(hinge->connectedBody, nullptr);
  // Link 0 turns about its own position, so that point must stay put however far the link swings.
  Vec2 pin = position(links[0]);
  steps(50);
  EXPECT_NEAR((position(links[0]) - pin).length(), 0, 0.5) << "without a body, pinned to the world";

  // Hidden, the neighbour leaves the world; shown again, it is hinged anew.
  links[0]->setActive(false);
  steps(5);
  links[0]->setActive(true);
  // The new hinge is made where the two links stand, so link 1 is first set kLink away from its
  // neighbour again.
  links[1]->transform().setPosition(Vec3(position(links[0]) + Vec2{kLink, 0}));
  steps(100);
  EXPECT_NEAR(distance(links[0], links[1]), kLink, 1.0);
}
