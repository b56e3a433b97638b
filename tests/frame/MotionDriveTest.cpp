/*
 * Drives a street and a truck's tyres with two hold buttons, through simulated fingers or by
 * setting the movement flags directly. A press goes from PointerInput to the HoldButton, which
 * calls ObjectMovement by class and method name; the street then scrolls at 2000 units a second.
 * The tyres and button faces belong to CarMovementScript on the same object. The tests cover the
 * two sides together and apart, since the street must go on working once the tyres are gone.
 */
#include <string>

#include "frame/CarMovementScript.h"
#include "frame/ObjectMovement.h"
#include "platform/core/ClassRegistry.h"
#include "platform/input/PointerInput.h"
#include "platform/tween/PresetAnimation.h"
#include "platform/ui/HoldButton.h"
#include "tests/frame/MotionFixture.h"

using namespace engine;

/// A street scrolled by two hold buttons bound by name, and a truck whose
/// first two tyres have their forward and backward spins (the third none).
class MotionDriveTest : public MotionFixture {
 protected:
  void SetUp() override {
    MotionFixture::SetUp();
    GameObject* controls = scene.createObject("Controls", canvasObject);
    // Has to exist before the buttons are made, because holdButton() binds them to its object.
    drive = controls->addComponent<ObjectMovement>();
    car = controls->addComponent<CarMovementScript>();
    drive->MovementBg = image("Street", {0, 0}, {4000, 1080});
    car->LeftBtn = holdButton("LeftBtn", {-700, -400}, "OnPointerDown_MoveLeft", "OnPointerUp_MoveLeft");
    car->RightBtn = holdButton("RightBtn", {700, -400}, "OnPointerDown_MoveRight", "OnPointerUp_MoveRight");
    car->PressLeft = {"left_down"};
    car->PressRight = {"right_down"};
    car->UnPressLeft = {"left_up"};
    car->UnPressRight = {"right_up"};
    GameObject** tires[] = {&car->Tire1, &car->Tire2, &car->Tire3};
    for (int i = 1; i <= 3; ++i) {
      // The tyres stand at x -50, 100 and 250.
      GameObject* tire = image("Tire" + std::to_string(i), {-200.0f + 150 * i, -200}, {120, 120});
      *tires[i - 1] = tire;
      if (i == 3) continue;  // a tyre without presets: restarting it does nothing
      spin(tire, "TireForward" + std::to_string(i), 360);
      spin(tire, "TireBackWord" + std::to_string(i), -360);
    }
    engine.frame(kFrame);  // scene start
  }

  GameObject* holdButton(const std::string& name, Vec2 at, const char* down, const char* up) {
    GameObject* o = image(name, at, {200, 200});
    auto* hold = o->addComponent<HoldButton>();
    // The target method is given as text, so renaming it in ObjectMovement means changing the
    // strings in SetUp as well.
    hold->onPress = {{&scene, &drive->gameObject(), "ObjectMovement", down, {}}};
    hold->onRelease = {{&scene, &drive->gameObject(), "ObjectMovement", up, {}}};
    return o;
  }
  // Adds one preset that turns the tyre a full circle in a second, relative to its current angle.
  // It waits to be started, as autoPlay is off; the sign of degrees sets the direction.
  static void spin(GameObject* tire, const std::string& id, float degrees) {
    auto* p = tire->addComponent<PresetAnimation>();
    p->id = id;
    p->animationType = PresetAnimation::Type::LocalRotate;
    p->endValue = {0, 0, degrees};
    p->relative = true;
    p->loops = -1;
    p->duration = 1;
    p->autoPlay = false;
  }
  static bool spinning(GameObject* tire, const std::string& id) {
    for (auto* p : tire->getComponents<PresetAnimation>())
      if (p->id == id) return p->isPlaying();
    // A tyre without that preset counts as not spinning, which lets the third tyre go through the
    // same checks as the others.
    return false;
  }
  static std::string face(GameObject* button) { return button->getComponent<Image>()->sprite.name; }
  // Touches the button at its own position. Two buttons held together need different finger
  // numbers.
  void press(int finger, GameObject* button) {
    input.pointerDown(finger, px(button->transform().anchoredPosition()));
  }
  void release(int finger, GameObject* button) {
    input.pointerUp(finger, px(button->transform().anchoredPosition()));
  }
  // Needs a street, so it can't be used once MovementBg is null.
  float streetX() { return ax(drive->MovementBg); }

  PointerInput& input = engine.input();
  ObjectMovement* drive = nullptr;
  CarMovementScript* car = nullptr;
};

TEST_F(MotionDriveTest, HeldButtonsScrollTheStreetLeftWinningOverRight) {
  struct Case {
    bool left, right;
    float x;  // after 0.5 s
  };
  // Half a second at 2000 units a second gives 1000 units; with both held, left wins and x falls.
  const Case cases[] = {{false, false, 0}, {true, false, -1000}, {false, true, 1000}, {true, true, -1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "left " << c.left << " right " << c.right);
    // Each case starts again from x 0. The height of 50 would show up any write to y.
    drive->MovementBg->transform().setAnchoredPosition({0, 50});
    if (c.left) press(0, car->LeftBtn);
    if (c.right) press(1, car->RightBtn);
    run(0.5f);
    EXPECT_NEAR(streetX(), c.x, 0.01);
    EXPECT_EQ(ay(drive->MovementBg), 50) << "only x moves";
    // Both fingers are lifted in every case, including those that pressed one button or none.
    release(0, car->LeftBtn);
    release(1, car->RightBtn);
    engine.frame(kFrame);
    EXPECT_FALSE(drive->Left || drive->Right) << "released buttons clear their flags";
    // Read after the frame that handles the release, so later movement can't be blamed on it.
    float stopped = streetX();
    run(0.2f);
    EXPECT_EQ(streetX(), stopped);
  }
}

TEST_F(MotionDriveTest, RangeSetByAMissionHoldsWhateverIsHeld) {
  drive->minX = -501;
  drive->maxX = 66;
  struct Case {
    bool left, right;
    float seconds, x;
  };
  // The cases continue from one another: 0 falls 200 to -200, then stops at -501; 200 back gives
  // -301, then it stops at 66 and finally returns to -501.
  const Case cases[] = {{true, false, 0.1f, -200},
                        {true, false, 2, -501},
                        {false, true, 0.1f, -301},
                        {false, true, 2, 66},
                        {true, true, 2, -501}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "left " << c.left << " right " << c.right << " for " << c.seconds);
    // The flags are set directly, leaving the buttons out of this test.
    drive->Left = c.left;
    drive->Right = c.right;
    float lowest = streetX(), highest = streetX();
    // Tracks the extremes on every frame. A frame moves the street 40 units, so an overshoot
    // corrected one frame later would be missed by looking at the end alone.
    for (int i = 0; i < std::lround(c.seconds / kFrame); ++i) {
      engine.frame(kFrame);
      lowest = std::min(lowest, streetX());
      highest = std::max(highest, streetX());
    }
    EXPECT_NEAR(streetX(), c.x, 0.01);
    EXPECT_GE(lowest, -501);
    EXPECT_LE(highest, 66);
  }
}

TEST_F(MotionDriveTest, TyresSpinWithTheHeldButtonAndStopUprightOnAnyRelease) {
  press(0, car->LeftBtn);
  run(0.3f);
  EXPECT_EQ(face(car->LeftBtn), "left_down");
  EXPECT_TRUE(spinning(car->Tire1, "TireForward1") && spinning(car->Tire2, "TireForward2"));
  EXPECT_FALSE(spinning(car->Tire1, "TireBackWord1"));
  EXPECT_NE(rz(car->Tire1), 0);

  // The left button stays down: the later press takes over the tyres, although left still wins for
  // the street.
  press(1, car->RightBtn);
  run(0.3f);
  EXPECT_EQ(face(car->RightBtn), "right_down");
  EXPECT_TRUE(spinning(car->Tire2, "TireBackWord2"));

  release(1, car->RightBtn);  // the left button is still held
  run(2 * kFrame);            // the snap upright is a zero-length tween: it lands in the next tween phase
  EXPECT_EQ(face(car->LeftBtn), "left_up");
  EXPECT_EQ(face(car->RightBtn), "right_up");
  for (GameObject* tire : {car->Tire1, car->Tire2, car->Tire3}) {
    SCOPED_TRACE(tire->name);
    // The tyre's number is cut from its name, so "Tire1" gives "TireForward1" and "TireBackWord1".
    for (const char* id : {"TireForward", "TireBackWord"})
      EXPECT_FALSE(spinning(tire, id + tire->name.substr(4)));
    EXPECT_NEAR(rz(tire), 0, 1e-3) << "upright";
  }
  // 0.2 s at 2000 units a second accounts for the 400 units expected below.
  float x = streetX();
  run(0.2f);
  EXPECT_TRUE(drive->Left);
  EXPECT_NEAR(streetX(), x - 400, 0.01) << "the held left button still drives";
  run(0.2f);
  EXPECT_NEAR(rz(car->Tire1), 0, 1e-3) << "paused tyres stay upright";
}

TEST_F(MotionDriveTest, DriveButtonsWorkWithoutTyresOrStreet) {
  // Copied first, because the button is still needed after car has been destroyed.
  GameObject* left = car->LeftBtn;
  drive->gameObject().destroyComponent(car);
  drive->MovementBg = nullptr;
  // Lets the removal take effect before the instance pointer is checked.
  engine.frame(kFrame);
  EXPECT_EQ(CarMovementScript::instance, nullptr) << "cleared with its component";
  press(0, left);
  run(0.1f);
  // The flag still follows the button with neither tyres to turn nor a street to move.
  EXPECT_TRUE(drive->Left);
  release(0, left);
  engine.frame(kFrame);
  EXPECT_FALSE(drive->Left);
}
