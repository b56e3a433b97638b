/*
 * Checks two behaviours of hose segments: one keeps a segment's turn within 160 to 200 degrees and
 * pulls it back to its neighbour, the other stretches it with the gap between them. The fixture
 * builds a neighbour with a body and a segment whose hinge names that body. Each test then sets
 * transforms by hand, runs a frame and reads the result.
 */
#include <string>

#include "frame/LimitRotation.h"
#include "frame/SegmentDistanceScale.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "tests/frame/MotionFixture.h"

using namespace engine;

/// Hose segments hinged to a neighbour; both bodies are moved by their
/// transforms, so only the behaviours under test move them. Gaps are given in
/// canvas units: 100 to the physics metre.
class MotionHoseTest : public MotionFixture {
 protected:
  GameObject* neighbour(Vec2 at) {
    GameObject* o = scene.createObject("Neighbour");
    o->transform().setPosition(Vec3(at));
    o->addComponent<RigidBody>();
    return o;
  }
  GameObject* segment(GameObject* hingedTo, Vec2 at, float rotation) {
    GameObject* o = scene.createObject("Segment");
    o->transform().setPosition(Vec3(at));
    o->transform().setRotation(rotation);
    o->addComponent<RigidBody>();
    // The hinge stores the neighbour's body, not its object, so the neighbour needs its RigidBody
    // first. A null neighbour gives a hinge connected to nothing.
    o->addComponent<HingeJoint>()->connectedBody = hingedTo ? hingedTo->getComponent<RigidBody>() : nullptr;
    return o;
  }
  static float worldZ(GameObject* o) {
    // fmod keeps the sign of its input, so -170 stays -170 and becomes 190 by adding 360. That
    // makes it comparable with the 160 to 200 range.
    float z = std::fmod(o->transform().rotation(), 360.0f);
    return z < 0 ? z + 360 : z;
  }
  static Vec2 at(GameObject* o) { return o->transform().position().xy(); }
};

TEST_F(MotionHoseTest, SegmentTurnsNoFurtherThan20DegreesFromHangingAndStaysOnItsNeighbour) {
  struct Case {
    float rotation;
    Vec2 offset;  // from the neighbour at (300, 200)
    float z;
    bool snapped;
  };
  // Angles outside the range go to the limit on their side: 150 and 5 become 160, while -90 counts
  // as 270 and becomes 200. An offset of (6, 8) is exactly 10 long and is left alone; (8, 8) is
  // about 11.3 long and snaps onto the neighbour.
  const Case cases[] = {{150, {0, 0}, 160, false},  {210, {0, 0}, 200, false}, {5, {0, 0}, 160, false},
                        {-170, {0, 0}, 190, false}, {180, {6, 8}, 180, false}, {180, {8, 8}, 180, true},
                        {-90, {0, 40}, 200, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.rotation << " off by " << c.offset.length());
    GameObject* end = neighbour({300, 200});
    GameObject* link = segment(end, Vec2{300, 200} + c.offset, c.rotation);
    link->addComponent<LimitRotation>();
    // One frame as long as a fixed step has to be enough for both the turn and the snap.
    engine.frame(Time::kFixedDeltaTime);
    EXPECT_NEAR(worldZ(link), c.z, 1e-3);
    Vec2 expected = c.snapped ? Vec2{300, 200} : Vec2{300, 200} + c.offset;
    EXPECT_NEAR(at(link).x, expected.x, 1e-3);
    EXPECT_NEAR(at(link).y, expected.y, 1e-3);
    link->destroy();
    end->destroy();
  }
}

TEST_F(MotionHoseTest, SegmentPinnedToTheWorldIsOnlyTurnedBack) {
  for (bool joint : {true, false}) {
    SCOPED_TRACE(joint ? "joint without a body" : "no joint");
    GameObject* link = segment(nullptr, {500, 500}, 90);
    // The helper adds a hinge in every case, so the run without a joint removes it before the
    // behaviours are attached.
    if (!joint) link->destroyComponent(link->getComponent<HingeJoint>());
    link->addComponent<LimitRotation>();
    link->addComponent<SegmentDistanceScale>();
    // The scale starts at 2 so that a reset to 1 would show up as clearly as a stretch.
    link->transform().setLocalScale({2, 1, 1});
    engine.frame(Time::kFixedDeltaTime);
    EXPECT_NEAR(worldZ(link), 160, 1e-3);
    EXPECT_EQ(at(link), (Vec2{500, 500}));
    EXPECT_EQ(link->transform().localScale(), (Vec3{2, 1, 1})) << "no neighbour, no stretch";
    link->destroy();
  }
}

// The x scale is the gap divided by 10, held between 1 and 3: a gap of (12, 16) is 20 long and
// gives 2, 5 gives 1 and 50 gives 3. Direction does not matter. One segment goes through all rows,
// so the 1 expected after the 3 also shows that the scale is worked out afresh and not built up.
TEST_F(MotionHoseTest, SegmentStretchesWithTheGapToItsNeighbour) {
  struct Case {
    Vec2 gap;  // canvas units
    float scaleX;
  };
  const Case cases[] = {{{20, 0}, 2}, {{5, 0}, 1},   {{50, 0}, 3},     {{10, 0}, 1},
                        {{0, 30}, 3}, {{12, 16}, 2}, {{0, -15}, 1.5f}, {{0, 0}, 1}};
  GameObject* end = neighbour({0, 0});
  GameObject* link = segment(end, {0, 0}, 180);
  link->addComponent<SegmentDistanceScale>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gap " << c.gap.length());
    link->transform().setPosition(Vec3(c.gap));
    engine.frame(kFrame);
    Vec3 s = link->transform().localScale();
    EXPECT_NEAR(s.x, c.scaleX, 1e-4);
    EXPECT_EQ(s.y, 1);
    EXPECT_EQ(s.z, 1);
  }
  // stretchFor takes metres, not canvas units: 0.3 is a gap of 30 units.
  EXPECT_EQ(SegmentDistanceScale::stretchFor(0.3f), 3) << "continuous where the stretch caps";
  EXPECT_EQ(SegmentDistanceScale::stretchFor(0.1f), 1) << "continuous where it begins";
}
