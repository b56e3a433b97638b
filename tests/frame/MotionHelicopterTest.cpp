/*
 * Checks how held buttons fly a helicopter: the sky scrolls sideways, the helicopter climbs and
 * descends, and a control stick leans and turns it to face its way. The fixture puts both controls
 * on one object, gives them the same helicopter and runs one frame, so that the scene start sees
 * the wired fields. The tests press buttons through the flight component's handlers, let time pass
 * and read positions; the stick has to follow those presses without a call from the test. The last
 * test calls the stick directly and records which hints a mission is asked to hide.
 */
#include <set>
#include <string>
#include <vector>

#include "frame/HelicopterMovement.h"
#include "frame/HelicopterObjectBG.h"
#include "tests/frame/MotionFixture.h"

using namespace engine;

/// The helicopter controls of a mission: background, helicopter and stick.
class MotionHelicopterTest : public MotionFixture {
 protected:
  void SetUp() override {
    MotionFixture::SetUp();
    GameObject* controls = scene.createObject("Controls", canvasObject);
    flight = controls->addComponent<HelicopterObjectBG>();
    stick = controls->addComponent<HelicopterMovement>();
    flight->MovementBg = image("Sky", {0, 0}, {4000, 1080});
    // Both components need the same helicopter: the flight moves it up and down, while the turn
    // that goes with the stick shows in this object's scale.
    flight->HeliCopter = stick->HeliCopter = image("Helicopter", {0, 0}, {400, 200});
    stick->Handle = image("Handle", {0, 0}, {60, 160});
    engine.frame(kFrame);  // scene start
  }
  /// Presses (or releases) the named buttons through their hold-button handlers.
  void hold(const std::set<std::string>& buttons, bool down) {
    // A set iterates in alphabetical order, so {"right", "down"} presses down first, and the
    // expected results must not depend on which button went down first. A name other than the four
    // is passed over silently.
    for (const std::string& b : buttons) {
      if (b == "left") down ? flight->OnPointerDown_MoveLeft() : flight->OnPointerUp_MoveLeft();
      if (b == "right") down ? flight->OnPointerDown_MoveRight() : flight->OnPointerUp_MoveRight();
      if (b == "up") down ? flight->OnPointerDown_MoveUp() : flight->OnPointerUp_MoveUp();
      if (b == "down") down ? flight->OnPointerDown_MoveBottm() : flight->OnPointerUp_MoveBottm();
    }
  }
  // Puts sky and helicopter at known places, since positions otherwise carry over from one case to
  // the next.
  void place(float skyX, float heliY) {
    flight->MovementBg->transform().setAnchoredPosition({skyX, 0});
    flight->HeliCopter->transform().setAnchoredPosition({0, heliY});
  }
  HelicopterObjectBG* flight = nullptr;
  HelicopterMovement* stick = nullptr;
};

// With several buttons held only one moves anything, chosen in the order left, right, up, down:
// left and up together scroll the sky and leave the height at 0. The distance of 1000 in 0.5 s
// means 2000 units a second at the default speeds.
TEST_F(MotionHelicopterTest, OneMoveAFrameLeftThenRightThenUpThenDown) {
  struct Case {
    std::set<std::string> held;
    float skyX, heliY;  // after 0.5 s
  };
  const Case cases[] = {
      {{}, 0, 0},
      {{"left"}, 1000, 0},  // the sky scrolls right: the helicopter flies left
      {{"right"}, -1000, 0},
      {{"up"}, 0, 1000},
      {{"down"}, 0, -1000},
      {{"left", "up"}, 1000, 0},
      {{"left", "right"}, 1000, 0},
      {{"right", "up"}, -1000, 0},
      {{"right", "down"}, -1000, 0},
      {{"up", "down"}, 0, 1000},
      {{"left", "right", "up", "down"}, 1000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.held.size() << " held, first "
                                    << (c.held.empty() ? "" : *c.held.begin()));
    place(0, 0);
    hold(c.held, true);
    run(0.5f);
    EXPECT_NEAR(ax(flight->MovementBg), c.skyX, 0.01);
    EXPECT_NEAR(ay(flight->HeliCopter), c.heliY, 0.01);
    EXPECT_EQ(ax(flight->HeliCopter), 0) << "the helicopter only climbs and descends";
    hold(c.held, false);
    // The release handlers clear the flags themselves; no frame runs between the release and this
    // check.
    EXPECT_FALSE(flight->Left || flight->Right || flight->Top || flight->Bottom);
  }
}

// The cases build on each other, because nothing is put back between them. At 1000 units a second,
// left for 0.1 s gives 100, a further second would give 1100 and stops at 200, and right for 0.2 s
// returns to 0. The helicopter climbs 500 * 0.2 = 100, is stopped at 250 and then at -100.
// Reordering the rows changes the expected values.
TEST_F(MotionHelicopterTest, SkyAndHelicopterStayInTheirRanges) {
  flight->minX = -300;
  flight->maxX = 200;
  flight->Helicopterminy = -100;
  flight->Helicoptermaxy = 250;
  flight->moveSpeed = 1000;
  flight->HelicoptermoveSpeed = 500;
  struct Case {
    const char* button;
    float seconds, skyX, heliY;
  };
  const Case cases[] = {{"left", 0.1f, 100, 0}, {"left", 1, 200, 0},     {"right", 0.2f, 0, 0},
                        {"right", 1, -300, 0},  {"up", 0.2f, -300, 100}, {"up", 1, -300, 250},
                        {"down", 1, -300, -100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << " for " << c.seconds);
    hold({c.button}, true);
    run(c.seconds);
    hold({c.button}, false);
    EXPECT_NEAR(ax(flight->MovementBg), c.skyX, 0.01);
    EXPECT_NEAR(ay(flight->HeliCopter), c.heliY, 0.01);
  }
}

// Right and left turn the stick by 20 degrees either way and set the helicopter's x scale to plus
// or minus 1.5. Up and down shift the handle by 40 and leave the scale as the left case left it,
// at -1.5.
TEST_F(MotionHelicopterTest, StickLeansWithTheButtonAndTheHelicopterFacesItsWay) {
  struct Case {
    const char* button;
    float rotation;
    Vec2 handle;
    float facing;  // helicopter's x scale; 0: unchanged
  };
  const Case cases[] = {{"right", -20, {0, 0}, 1.5f},
                        {"left", 20, {0, 0}, -1.5f},
                        {"up", 0, {0, 40}, 0},
                        {"down", 0, {0, -40}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Vec3 before = flight->HeliCopter->transform().localScale();
    hold({c.button}, true);
    // Two frames are far too short for a gradual turn, so the exact comparison below shows that
    // the facing is set in one go while the stick may still be moving.
    run(2 * kFrame);
    Vec3 scale = flight->HeliCopter->transform().localScale();
    if (c.facing != 0) {
      EXPECT_EQ(scale, (Vec3{c.facing, 1.5f, 1.5f})) << "turned at once";
    } else {
      EXPECT_EQ(scale, before);
    }
    run(0.5f);
    EXPECT_NEAR(rz(stick->Handle), c.rotation, 1e-3);
    EXPECT_NEAR(ax(stick->Handle), c.handle.x, 1e-3);
    EXPECT_NEAR(ay(stick->Handle), c.handle.y, 1e-3);
    hold({c.button}, false);
    run(0.2f);
    // The way back takes 0.5 s, so after 0.2 s 60 percent of the lean is left: 12 of 20 degrees.
    // The following 0.3 s complete it.
    EXPECT_NEAR(rz(stick->Handle), c.rotation * 0.6f, 1e-3) << "springs back linearly";
    run(0.3f);
    EXPECT_NEAR(rz(stick->Handle), 0, 1e-3);
    EXPECT_EQ(stick->Handle->transform().anchoredPosition(), (Vec2{0, 0}));
    EXPECT_EQ(flight->HeliCopter->transform().localScale(), scale) << "keeps facing its last way";
  }
}

/// Stands in for the helicopter mission's controller.
class MotionHelicopterMission : public Behaviour, public HelicopterMovement::MissionHints {
 public:
  std::vector<int> hidden;
  void hideHint(int index) override { hidden.push_back(index); }
};

// Forward and backward both hide hint 0, top and bottom both hide hint 3, and setting the stick
// back hides none, hence four entries for five calls. The call made before the mission exists must
// neither fail nor be made up for later.
TEST_F(MotionHelicopterTest, StickButtonsHideTheMissionsHintHandForThem) {
  stick->HeliCopterMovementForward();  // no mission in the scene: nothing to hide
  // No frame runs after the mission is added, so the stick has to find it at the time of the call.
  auto* mission = scene.createObject("Mission")->addComponent<MotionHelicopterMission>();
  stick->HeliCopterMovementForward();
  stick->HeliCopterMovementBackWord();
  stick->HeliCopterMovementTopWord();
  stick->HeliCopterMovementBottomWord();
  stick->HeliCopterMovementSetBack();
  EXPECT_EQ(mission->hidden, (std::vector<int>{0, 0, 3, 3}));
}
