/*
 * Runs the Level 4 scene on its own clock through two stretches: the crash with the fade from the
 * flying plane to the wreck, and the clearing away of the cabin hose. The waits inside a test add
 * up, so changing one moves the moment of the checks after it.
 */
#include "frame/SoundManager.h"
#include "garage/GrageToolDrag.h"
#include "missions/Level4Code.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "tests/missions/MissionScene.h"

using engine::GameObject;

/// The shipped Level 4 scene, played on its own animation and timers.
class Level4Scene : public MissionScene<Level4Code, &Level4Code::Instance> {
 protected:
  Level4Scene() : MissionScene("Level4") {}
};

TEST_F(Level4Scene, CrashEventReachesTheControllerAndTheFadeSwapsThePlaneForTheWreck) {
  EXPECT_EQ(SoundManager::instance->OtherloopSource1->clipName(), "PlaneMovingSound");
  seconds(4.9);
  EXPECT_TRUE(level->Airplane->activeSelf());
  seconds(0.2);  // the crash event at 5 s
  EXPECT_EQ(SoundManager::instance->OtherloopSource1->clipName(), "FireSound");
  // One match anywhere in the trace is enough, since other sounds may be recorded around the
  // crash. A record without a clip reads as an empty name and does not match.
  bool crashSounded = false;
  for (const auto& sound : traced("sound")) crashSounded |= sound.value("clip", "") == "PlaneCrashSound1";
  EXPECT_TRUE(crashSounded);
  seconds(2.25);  // 0.3 s, fade in, 2 s
  EXPECT_FALSE(level->Airplane->activeSelf());
  EXPECT_TRUE(level->CrashdPlane->activeInHierarchy());
  EXPECT_FALSE(level->Bg->getComponent<engine::Animator>()->enabled());
  EXPECT_EQ(SoundManager::instance->OtherloopSource2->clipName(), "");
  seconds(1);  // then the horn and the 7 s pan
  EXPECT_EQ(SoundManager::instance->OtherloopSource2->clipName(), "FireFighterCarHornSound");
  seconds(7);
  EXPECT_NEAR(level->Level4Obj->transform().localPosition().x, 1628.5f, 0.01);
  EXPECT_TRUE(level->FireTruck->activeSelf());
}

TEST_F(Level4Scene, TheCabinHoseTakenAwayStillSlidesOffAndNoLongerDrags) {
  level->Outer_Side();
  level->Airplane_Method();
  seconds(3.6);
  ASSERT_TRUE(level->Pipe2->activeInHierarchy());
  ASSERT_NE(level->Pipe2->getComponent<GrageToolDrag>(), nullptr);
  level->Scene_Complete();
  // The drag component was asserted present beforehand, so finding none after this frame shows
  // that completing the scene removed it. The end positions are read 0.6 s later.
  frames(1);
  EXPECT_EQ(level->Pipe2->getComponent<GrageToolDrag>(), nullptr);
  seconds(0.6);
  EXPECT_NEAR(level->Pipe2->transform().localPosition().x, -2600, 0.01);
  EXPECT_NEAR(level->Pipe2->transform().localPosition().y, 300, 0.01);
  EXPECT_NEAR(level->BackBar->transform().localPosition().x, -1600, 0.01);
  for (GameObject* gone : level->OffObj) EXPECT_FALSE(gone->activeSelf());
}
