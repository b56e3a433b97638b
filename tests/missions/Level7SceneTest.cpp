/*
 * Starts Level 7 after the drive-in and then steers it from outside: drive flags are set on the
 * movement object, while fires, contacts and ladder moves go straight to the controller. StopCount
 * carries the progress from house to house, and some tests set it by hand to skip earlier houses.
 * The ladder needs two calls with a wait after each, the first to raise it and the second to
 * extend it.
 */
#include "frame/ObjectMovement.h"
#include "missions/Level7Code.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "tests/frame/FrameScenes.h"

using engine::GameObject;
using engine::Vec3;

/// The shipped Level 7 scene, once the truck has driven in and the child may drive.
class Level7Scene : public FrameScenes {
 protected:
  void SetUp() override {
    FrameScenes::SetUp();
    openContent(std::string(RESCUE_SOURCE_DIR) + "/content");
    load("Level7");
    seconds(17.5);
    level = Level7Code::Instance;
    drive = ObjectMovement::Instance;
    // Both pointers are read after the load and the wait. A fatal failure here keeps the test body
    // from running, so the tests use them unchecked.
    ASSERT_TRUE(level && drive);
  }
  GameObject* find(const char* path) { return engine.scene().findPath(path); }
  float streetX() { return level->Level7Obj->transform().anchoredPosition().x; }
  /// Holds one drive flag long enough to cross the whole street.
  void holdDrive(bool left) {
    // The flags are opposites, so exactly one is set during the hold. Both are cleared afterwards,
    // or the next wait would go on driving.
    drive->Left = left;
    drive->Right = !left;
    seconds(6);
    drive->Left = drive->Right = false;
  }
  void raiseAndExtendLadder() {
    level->LadderController_Method();
    seconds(1.1);
    level->LadderController_Method();
    seconds(1.1);
  }

  Level7Code* level = nullptr;
  ObjectMovement* drive = nullptr;
};

TEST_F(Level7Scene, TheDriveRangeHoldsTheTruckByEachHouseOnceItsFiresAreOut) {
  struct Case {
    int housesDone;
    float minX, maxX;
  };
  level->StopPointObj->setActive(false);  // the range alone holds the truck
  // The third house leaves the range open, as the second house's people left it.
  for (const Case& c : {Case{0, 734.1443f, 1259.816f}, Case{1, -501, 66}, Case{2, -2387, 2387}}) {
    SCOPED_TRACE(c.housesDone);
    level->StopCount = c.housesDone;
    // Each case starts from the full range, so limits left by the case before cannot pass for new
    // ones. With no house done, the call must narrow it to 734.1443 to 1259.816; with two done,
    // the expected limits equal these starting values, which shows that the call left them alone.
    drive->minX = -2387;
    drive->maxX = 2387;
    level->House_FireDone();
    EXPECT_EQ(level->StopCount, c.housesDone + 1);
    holdDrive(true);
    EXPECT_FLOAT_EQ(streetX(), c.minX);
    holdDrive(false);
    EXPECT_FLOAT_EQ(streetX(), c.maxX);
  }
  level->House_FireDone();
  EXPECT_EQ(level->StopCount, 3) << "a fourth group of fires changes nothing";
}

TEST_F(Level7Scene, APersonDroppedOnTheLadderTwiceIsCountedOnce) {
  GameObject* ladder = find("Canvas/FireTruck/LadderBase/Arm/LadderPart/LadderCollider");
  GameObject* person = level->HouseCharaObj1[0];
  ASSERT_TRUE(ladder && person);
  level->contactBegins(*ladder, *person);
  // Direct calls bypass collision detection, so the controller itself has to turn down the second
  // report.
  level->contactBegins(*ladder, *person);
  EXPECT_EQ(level->CharacterSaveCount, 1);
  EXPECT_FALSE(person->activeInHierarchy());
  EXPECT_TRUE(level->MaleCharacter1->activeInHierarchy());
}

TEST_F(Level7Scene, TheMovingLadderTakesNobodyFromTheWindowsOnlyTheFullyExtendedOneDoes) {
  GameObject* ladder = find("Canvas/FireTruck/LadderBase/Arm/LadderPart/LadderCollider");
  GameObject* person = level->HouseCharaObj1[0];
  ASSERT_TRUE(ladder && person);
  level->LadderController_Method();
  seconds(1.1);
  ASSERT_EQ(level->LadderCount, 1);
  // A person in the path of the ladder sliding out.
  Vec3 inThePath = ladder->transform().position();
  inThePath.y += 120;
  person->transform().setPosition(inThePath);
  level->LadderController_Method();
  seconds(1.1);
  // LadderCount goes from 0 to 1 on raising and back to 0 on extending. A 0 alone could also mean
  // an untouched ladder, which is why the 1 is asserted in between.
  ASSERT_EQ(level->LadderCount, 0);
  EXPECT_EQ(level->CharacterSaveCount, 0) << "the ladder slid past the person and took nobody";

  person->transform().setPosition(ladder->transform().position());
  // Here the contact comes from the running scene, not from a direct call, so frames must pass
  // after the move.
  frames(2);
  EXPECT_EQ(level->CharacterSaveCount, 1) << "the extended ladder takes a person dropped on it";
}

TEST_F(Level7Scene, TheLastHouseCompletesOnceAndKeepsTheDriveButtonsHidden) {
  level->StopCount = 3;
  raiseAndExtendLadder();
  GameObject* ladder = find("Canvas/FireTruck/LadderBase/Arm/LadderPart/LadderCollider");
  level->contactBegins(*ladder, *level->HouseCharaObj3[0]);
  seconds(1);
  level->contactBegins(*ladder, *level->HouseCharaObj3[1]);  // while the first still climbs down
  seconds(12);
  EXPECT_EQ(engine::Log::countContaining("Scene Fire Done House"), 1);
  EXPECT_TRUE(level->completed());
  EXPECT_FALSE(level->UI_CanvasObj->activeInHierarchy());
}

TEST_F(Level7Scene, OnlyThePeopleOfTheHouseWhoseFiresAreOutClimbTheLadder) {
  // The loop walks a copy, so the controller may change its own list while a fire goes out.
  for (GameObject* fire : std::vector<GameObject*>(level->HouseFireObj1)) level->waterContact(*fire, 10);
  ASSERT_EQ(level->StopCount, 1);
  seconds(1.1);
  raiseAndExtendLadder();
  GameObject* ladder = find("Canvas/FireTruck/LadderBase/Arm/LadderPart/LadderCollider");
  // Someone from the next house, waving at the screen's edge, dragged onto this house's ladder.
  GameObject* neighbour = level->HouseCharaObj2[1];
  level->contactBegins(*ladder, *neighbour);
  EXPECT_EQ(level->CharacterSaveCount, 0);
  EXPECT_TRUE(neighbour->activeInHierarchy());
  level->contactBegins(*ladder, *level->HouseCharaObj1[0]);
  EXPECT_EQ(level->CharacterSaveCount, 1);
}
