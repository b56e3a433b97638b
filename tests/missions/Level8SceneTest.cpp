#include <algorithm>

#include "missions/Level8Code.h"
#include "platform/ui/Image.h"
#include "tests/missions/MissionScene.h"

using engine::GameObject;

/// The shipped Level 8 scene, the helicopter hovering over the town.
class Level8Scene : public MissionScene<Level8Code, &Level8Code::Instance> {
 protected:
  Level8Scene() : MissionScene("Level8") {}

  void SetUp() override {
    MissionScene::SetUp();
    seconds(15);  // flown in
  }
  float barFill() { return level->FrontBarObj->getComponent<engine::Image>()->fillAmount(); }
  void hoverAt(float sceneX, float helicopterY) {
    level->Helicopter->transform().setLocalPosition({-293, helicopterY, 0});
    GameObject* scene = level->Level8Bg->activeSelf() ? level->Level8Bg : level->Level8Bg2;
    scene->transform().setLocalPosition({sceneX, 0, 0});
  }
  /// Over the left side of the house, the water on a fire that is nearly out, until it is out.
  void sprayOut(GameObject* fire) {
    fire->transform().setLocalScale({0.15f, 0.15f, 1});
    hoverAt(2080, 284);
    level->WaterOpenMethod();
    seconds(0.4);
    ASSERT_FALSE(fire->activeSelf());
  }
};

TEST_F(Level8Scene, TheTubFillsStageByStageWithOneFillAtATime) {
  level->WaterFillingMethod();
  seconds(11);  // at the lake
  ASSERT_TRUE(level->Level8Bg2->activeInHierarchy());
  hoverAt(2620, 0);  // the tub in the lake

  int count = 0;
  float fill = 0;
  for (int frame = 0; frame < 64 * 7 && !level->Stop1; ++frame) {
    frames(1);
    ASSERT_GE(level->WaterTubCount, count) << "frame " << frame;
    ASSERT_GE(barFill(), fill - 1e-4f) << "frame " << frame;
    count = level->WaterTubCount;
    fill = barFill();
  }
  EXPECT_EQ(count, 3);
  EXPECT_FLOAT_EQ(fill, 1);
  EXPECT_TRUE(level->Stop1) << "the trip back starts once the tub is full";
}

TEST_F(Level8Scene, TheTubLiftedOutStopsFillingAfterItsStage) {
  level->WaterFillingMethod();
  seconds(11);
  hoverAt(2620, 0);
  seconds(1);
  hoverAt(2620, 284);  // lifted out during the first stage
  seconds(4);
  EXPECT_EQ(level->WaterTubCount, 1);
  EXPECT_FLOAT_EQ(barFill(), 0.4f);
  hoverAt(2620, 0);  // dipped again: the next stage
  seconds(2.2);
  EXPECT_EQ(level->WaterTubCount, 2);
}

TEST_F(Level8Scene, TheSecondTripEndsTheWaterOnFiresStillUnderIt) {
  // Four fires: the three on the left side and one on the right; the roof fire is nearly out.
  GameObject* roofFire = object("RoofFire1");
  GameObject* windowFire = object("WindowFire1");
  level->FireObj = {roofFire, windowFire, object("DoorFire1"), object("RoofFire2")};
  roofFire->transform().setLocalScale({0.2f, 0.2f, 1});
  hoverAt(2080, 284);
  level->WaterOpenMethod();
  seconds(0.6);
  ASSERT_FALSE(roofFire->activeSelf());
  ASSERT_TRUE(level->Stop2) << "three left: the second trip";
  EXPECT_EQ(level->secondTrips(), 1);

  const float scale = windowFire->transform().localScale().x;
  seconds(4.5);
  EXPECT_FLOAT_EQ(windowFire->transform().localScale().x, scale) << "no water while away";
  EXPECT_EQ(level->FireObj.size(), 3u);
  EXPECT_EQ(level->secondTrips(), 1);
}

TEST_F(Level8Scene, EachFirePutOutIsCountedAtOnce) {
  // Three fires from the start: the first one out sends the helicopter to the lake.
  GameObject* roofFire = object("RoofFire1");
  level->FireObj = {roofFire, object("WindowFire1"), object("DoorFire1")};
  sprayOut(roofFire);
  EXPECT_TRUE(level->Stop2) << "counted in the step the fire went out";
  EXPECT_EQ(level->secondTrips(), 1);
  EXPECT_EQ(level->FireObj.size(), 2u);
}

TEST_F(Level8Scene, TheLastFireAfterTheSecondTripCompletesTheLevel) {
  GameObject* roofFire = object("RoofFire1");
  level->FireObj = {roofFire};
  level->Stop2 = true;
  sprayOut(roofFire);
  ASSERT_TRUE(level->FireObj.empty());
  EXPECT_FALSE(level->UI_Canvas->activeSelf()) << "the completion step ran";
  EXPECT_EQ(level->secondTrips(), 0);
}
