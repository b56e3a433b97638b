/*
 * Plays the Level 10 scene from its opening to the return to the garage. untilDriving waits out
 * the opening and picks up the ObjectMovement that the tests then steer through its pointer
 * handlers. The street's anchored x tells how far the truck has come, and the count of "DRag" log
 * lines tells whether it has met the stop point.
 */
#include "frame/Missions.h"
#include "frame/ObjectMovement.h"
#include "missions/Level10Code.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "tests/missions/MissionScene.h"

/// The shipped Level 10 scene, from the pan to the drive along the street.
class Level10Scene : public MissionScene<Level10Code, &Level10Code::Instance> {
 protected:
  Level10Scene() : MissionScene("Level10") {}
  float streetX() { return level->Level10obj->transform().anchoredPosition().x; }
  /// Plays the pan and the truck's arrival, until the drive buttons show.
  void untilDriving() {
    seconds(15.1);
    ASSERT_TRUE(level->UI_CanvasObj->activeSelf());
    drive = ObjectMovement::Instance;
    ASSERT_NE(drive, nullptr);
  }
  // Null until untilDriving has run, so a test that steers has to call it first.
  ObjectMovement* drive = nullptr;
};

TEST_F(Level10Scene, TheDriveStaysOnItsStretchAndReachesTheStopPointOnTheWay) {
  untilDriving();
  EXPECT_FLOAT_EQ(streetX(), 2387) << "the pan ends where the drive begins";
  EXPECT_EQ(engine::Log::countContaining("DRag"), 0) << "the truck comes in short of the stop point";

  drive->OnPointerDown_MoveRight();  // back: the street began here
  seconds(1);
  drive->OnPointerUp_MoveRight();
  EXPECT_FLOAT_EQ(streetX(), 2387);

  drive->OnPointerDown_MoveLeft();  // on towards the house
  float atStop = 0;
  // Steps one frame at a time to catch streetX in the frame where the stop point is logged; a
  // single longer run would show only the end position. An atStop of 0 means not yet recorded.
  for (int i = 0; i < 64 * 3; ++i) {
    frames(1);
    if (!atStop && engine::Log::countContaining("DRag") == 1) atStop = streetX();
  }
  drive->OnPointerUp_MoveLeft();
  EXPECT_GT(atStop, drive->minX) << "the stop point lies inside the drive's stretch";
  EXPECT_LT(atStop, drive->maxX);
  EXPECT_FLOAT_EQ(streetX(), drive->minX) << "held on, the truck stops short of the house";
  EXPECT_EQ(engine::Log::countContaining("DRag"), 1);
  EXPECT_TRUE(level->FireTruckDoor->getComponent<engine::Button>()->enabled());
  EXPECT_TRUE(level->HandIndications[0]->activeSelf());
}

TEST_F(Level10Scene, LastMissionReturnsToTheGarageWithoutUnlocking) {
  level->GrageFunction();
  seconds(0.6);
  EXPECT_EQ(scene(), "LoadingMenu");
  for (int i = 0; i < Missions::unlockSlots(); ++i)
    EXPECT_EQ(engine::SavedPrefs::getInt(Missions::unlockKey(i)), 0);
}
