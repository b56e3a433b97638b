/*
 * Covers three small motions: an object spinning about y, an object following the pointer, and a
 * tyre copying its leader's turn. The tests set up plain objects, run frames and compare
 * transforms. The drag tests also rely on the static instance being replaced and cleared as
 * objects come and go.
 */
#include "frame/DragAndDrop.h"
#include "frame/Rotate.h"
#include "frame/TurnWith.h"
#include "platform/canvas/Screen.h"
#include "platform/input/PointerInput.h"
#include "platform/tween/PresetAnimation.h"
#include "tests/frame/MotionFixture.h"

using namespace engine;

class MotionSpinAndFollowTest : public MotionFixture {
 protected:
  /// The signed turn from b to a, -180..180 degrees.
  static float turn(float a, float b) { return std::fmod(a - b + 540.0f, 360.0f) - 180; }
};

// At 100 degrees a second, 300 becomes 400 and wraps to 40, and 7.2 s makes two full turns back to
// 0. The angle has to stay within 0 to 360, with x and z exactly as they were.
TEST_F(MotionSpinAndFollowTest, SpinTurnsOnlyY100DegreesASecond) {
  struct Case {
    float startY, seconds, y;
  };
  const Case cases[] = {{30, 1, 130}, {300, 1, 40}, {0, 7.2f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.startY << " for " << c.seconds);
    GameObject* o = scene.createObject("Rotor", canvasObject);
    o->transform().setLocalEulerAngles({10, c.startY, 45});
    o->addComponent<Rotate>();
    run(c.seconds);
    Vec3 e = o->transform().localEulerAngles();
    EXPECT_NEAR(turn(e.y, c.y), 0, 0.01);
    EXPECT_GE(e.y, 0);
    EXPECT_LT(e.y, 360);
    EXPECT_EQ(e.x, 10);
    EXPECT_EQ(e.z, 45);
    o->setActive(false);
    run(0.5f);
    EXPECT_EQ(o->transform().localEulerAngles().y, e.y) << "a hidden object does not spin";
    o->destroy();
  }
}

// Of the three rows only the one with both the switch and the finger moves the object; in the
// other two it stays at the origin although the pointer moves.
TEST_F(MotionSpinAndFollowTest, FollowsThePrimaryPointerOnlyWhileHeldAndDragging) {
  PointerInput& input = engine.input();
  struct Case {
    bool isDragging, held;
  };
  const Case cases[] = {{true, true}, {true, false}, {false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dragging " << c.isDragging << " held " << c.held);
    GameObject* o = image("Sponge", {0, 0}, {200, 200});
    o->addComponent<DragAndDrop>()->isDragging = c.isDragging;
    engine.frame(kFrame);
    EXPECT_EQ(DragAndDrop::Instance, o->getComponent<DragAndDrop>());
    Vec2 pixel{1500, 300};
    if (c.held) input.pointerDown(0, pixel);
    input.pointerMove(0, pixel);
    engine.frame(kFrame);
    Vec3 p = o->transform().position();
    Vec2 expected = c.isDragging && c.held ? Screen::toWorld(pixel) : Vec2{0, 0};
    EXPECT_NEAR(p.x, expected.x, 1e-3);
    EXPECT_NEAR(p.y, expected.y, 1e-3);
    EXPECT_EQ(p.z, 0);
    input.pointerUp(0, pixel);
    engine.frame(kFrame);
    o->destroy();
    // Lets the destruction finish, so that the next object can become the instance and the last
    // check finds none.
    engine.frame(kFrame);
  }
  EXPECT_EQ(DragAndDrop::Instance, nullptr);
}

// The children have to return to the places they had at the scene start, so the first frame must
// run before they are moved away.
TEST_F(MotionSpinAndFollowTest, ReleaseOnTheObjectPutsItsChildrenBack) {
  PointerInput& input = engine.input();
  GameObject* o = image("Tray", {0, 0}, {400, 400});
  o->addComponent<DragAndDrop>();
  GameObject* a = image("A", {-100, 0}, {100, 100}, o);
  GameObject* b = image("B", {100, 50}, {100, 100}, o);
  engine.frame(kFrame);
  a->transform().setLocalPosition({-300, -300, 0});
  b->transform().setLocalPosition({250, 300, 0});
  // The point (0, 150) lies on the 400 wide tray but clear of both moved children, so the tray
  // itself takes the press. Anchored positions are relative to the tray, so the checks below hold
  // wherever the tray ends up.
  input.pointerDown(0, px({0, 150}));
  engine.frame(kFrame);
  input.pointerUp(0, px({0, 150}));
  engine.frame(kFrame);
  EXPECT_EQ(a->transform().anchoredPosition(), (Vec2{-100, 0}));
  EXPECT_EQ(b->transform().anchoredPosition(), (Vec2{100, 50}));
}

TEST_F(MotionSpinAndFollowTest, ATyreTurnsStopsAndStartsWithItsLeader) {
  GameObject* leader = scene.createObject("Tire1", canvasObject);
  auto* spin = leader->addComponent<PresetAnimation>();
  spin->id = "Tire1";
  spin->animationType = PresetAnimation::Type::LocalRotate;
  // A full turn in 2 s is 180 degrees a second, so 0.5 s brings the leader to about -90. The check
  // against -60 leaves room for the start, and the 10 degrees allowed to the follower are about
  // 0.06 s of turning.
  spin->endValue = {0, 0, -360};
  spin->duration = 2;
  spin->ease = Ease::Linear;
  spin->autoPlay = false;
  GameObject* follower = scene.createObject("RearTyre", canvasObject);
  follower->addComponent<TurnWith>()->leader = leader;
  run(0.5f);
  EXPECT_EQ(rz(follower), 0) << "at rest while the leader rests";
  PresetAnimation::restartById(*leader, "Tire1");
  run(0.5f);
  EXPECT_LT(rz(leader), -60);
  EXPECT_NEAR(rz(follower), rz(leader), 10) << "a frame behind at most";
  PresetAnimation::pauseById(*leader, "Tire1");
  // Gives the follower time to catch up with the paused leader, after which both angles have to
  // match exactly.
  run(0.1f);
  float stopped = rz(follower);
  run(0.5f);
  EXPECT_EQ(rz(follower), stopped);
  EXPECT_EQ(rz(follower), rz(leader));
  follower->getComponent<TurnWith>()->leader = nullptr;
  follower->transform().setLocalEulerAngles({0, 0, 30});
  run(0.1f);
  EXPECT_EQ(rz(follower), 30) << "without a leader the tyre keeps its own turn";
}
