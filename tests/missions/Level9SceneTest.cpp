/*
 * Follows the call button of Level 9 from hidden, through its appearance with the wreck, to the
 * first call, which hides it again and brings the truck. The steps build on each other, so their
 * order and waits must stay.
 */
#include "missions/Level9Code.h"
#include "platform/core/Scene.h"
#include "tests/frame/FrameScenes.h"

/// The shipped Level 9 scene.
class Level9Scene : public FrameScenes {
 protected:
  void SetUp() override {
    FrameScenes::SetUp();
    openContent(std::string(RESCUE_SOURCE_DIR) + "/content");
    load("Level9");
    frames(1);
    level = Level9Code::Instance;
    ASSERT_TRUE(level);
  }
  float sceneX() { return level->Level9Obj->transform().localPosition().x; }
  engine::GameObject* callButton() { return engine.scene().findPath("Canvas/Road/Wreck/CallTruckButton"); }

  Level9Code* level = nullptr;
};

TEST_F(Level9Scene, TheTruckIsCalledFromTheWreckOnlyAndOnlyOnce) {
  ASSERT_TRUE(callButton());
  EXPECT_FALSE(callButton()->activeInHierarchy()) << "no call before the crash";
  seconds(45);
  ASSERT_TRUE(callButton()->activeInHierarchy()) << "the wreck brings the call button";

  level->Call_FireTuck_Method();
  EXPECT_FALSE(callButton()->activeInHierarchy());
  seconds(10.5);
  ASSERT_FLOAT_EQ(sceneX(), 2620);
  ASSERT_TRUE(level->FireTruckObj->activeInHierarchy());

  // Driven on towards the wreck, a second call scrolls nothing back.
  level->Level9Obj->transform().setLocalPosition({-2000, 0, 0});
  // The first call ended with the scene at 2620. A repeated scroll would pull it away from -2000
  // within the second waited.
  level->Call_FireTuck_Method();
  seconds(1);
  EXPECT_FLOAT_EQ(sceneX(), -2000);
}
