#include "frame/SoundManager.h"
#include "missions/Level2Code.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/tween/PresetAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/missions/MissionScene.h"

using engine::GameObject;

/// The shipped Level 2 scene, played on its own animation and timers.
class Level2Scene : public MissionScene<Level2Code, &Level2Code::instance> {
 protected:
  Level2Scene() : MissionScene("Level2") {}
  static bool burning(GameObject* o) { return o->getComponent<engine::ParticleEmitter>()->isPlaying(); }
  static bool clickable(GameObject* o) { return o->getComponent<engine::Button>()->enabled(); }
  static bool spinning(GameObject* tyre) {
    auto* preset = tyre->getComponent<engine::PresetAnimation>();
    return preset && preset->isPlaying();
  }
  /// Plays the opening through and the fade to the rescue.
  void untilRescue() {
    for (int i = 0; i < 64 * 20 && !clickable(level->Ambulance2); ++i) frames(1);
    ASSERT_TRUE(clickable(level->Ambulance2));
  }
};

TEST_F(Level2Scene, OpeningEventsReachTheControllerAtTheirMoments) {
  seconds(2.9);
  EXPECT_FALSE(burning(level->FireParticle1));
  EXPECT_TRUE(level->Tire1->activeSelf());
  seconds(0.2);  // the crash at 3 s: blast, then the tyres
  EXPECT_TRUE(burning(level->FireParticle1));
  EXPECT_TRUE(burning(level->FireParticle2));
  EXPECT_EQ(SoundManager::instance->OtherloopSource1->clipName(), "FireSound");
  for (GameObject* tire : {level->Tire1, level->Tire2, level->Tire3, level->Tire4})
    EXPECT_FALSE(tire->activeSelf());
  seconds(2.5);  // the blast dies down at 5.5 s
  EXPECT_FALSE(burning(level->FireParticle1));
  EXPECT_TRUE(spinning(level->tire5)) << "the ambulance is still driving";
  EXPECT_FALSE(burning(level->WorkFireParticle1));
  seconds(2);  // the ambulance stops at 7.5 s and the cut scene begins
  EXPECT_FALSE(spinning(level->tire5));
  EXPECT_FALSE(spinning(level->tire6));
  EXPECT_TRUE(burning(level->WorkFireParticle1));
  EXPECT_TRUE(burning(level->WorkFireParticle2));
  EXPECT_TRUE(level->AnimObject->activeSelf());
  seconds(4);  // 2 s, fade in, 2 s: the rescue shows
  EXPECT_FALSE(level->AnimObject->activeSelf());
  EXPECT_TRUE(level->Level2Bg->activeSelf());
  EXPECT_FALSE(clickable(level->Ambulance2)) << "not before the fade out has run 1 s";
  seconds(1);
  EXPECT_TRUE(clickable(level->Ambulance2));
  EXPECT_TRUE(level->HandIndications[0]->activeSelf());
}

TEST_F(Level2Scene, GirlOnTheStretcherHidesTheDragHandAndSendsTheAmbulanceOnItsWay) {
  untilRescue();
  level->AmbulanceMethod();
  seconds(1.6);
  level->RedCarMethod();
  GameObject* girl = object("Girl");
  GameObject* place = object("GirlPlace");
  ASSERT_TRUE(level->HandIndications[2]->activeSelf());
  level->contactBegins(*place, *girl);
  EXPECT_FALSE(girl->activeSelf());
  EXPECT_EQ(place->getComponent<engine::Image>()->color.a, 1);
  EXPECT_FALSE(level->HandIndications[2]->activeSelf()) << "no hand left pointing at an empty car";
  EXPECT_EQ(engine::Log::countContaining("DRag"), 1);

  seconds(2.05);  // 1 s wait, 1 s back into the ambulance: the rear door shuts
  EXPECT_NEAR(level->Stretcher->transform().localPosition().x, -7, 0.01);
  EXPECT_FALSE(level->Door->activeSelf());
  EXPECT_FALSE(spinning(level->AmbeulanceTire1));
  seconds(1);  // 2 s after the stretcher started back, the ambulance drives off
  EXPECT_TRUE(spinning(level->AmbeulanceTire1));
  EXPECT_TRUE(spinning(level->AmbeulanceTire2));
  seconds(3);
  EXPECT_NEAR(level->Ambulance2->transform().localPosition().x, 7000, 0.01);
  EXPECT_FALSE(level->FireTruck->activeSelf());
  seconds(1.5);  // 3.5 s after it left the rescue slides away in 1 s
  EXPECT_NEAR(level->Level2Bg->transform().localPosition().x, 5000, 0.01);
  EXPECT_TRUE(level->FireTruck->activeSelf());
  EXPECT_TRUE(level->UICanvas->activeSelf());
  EXPECT_EQ(SoundManager::instance->OtherloopSource2->clipName(), "FireFighterCarHornSound");
}

TEST_F(Level2Scene, AFireAlreadyOutIgnoresASecondContactOfTheSameStep) {
  engine::Image* bar = level->FrontBarObj->getComponent<engine::Image>();
  std::vector<GameObject*> fires = level->FireObj;
  for (GameObject* fire : fires) fire->transform().setLocalScale({0.205f, 0.205f, 1});
  for (size_t i = 0; i + 1 < fires.size(); ++i) level->waterContact(*fires[i], 0.02f);
  ASSERT_EQ(level->FireObj.size(), 1u);
  level->waterContact(*fires.back(), 0.02f);
  float filled = bar->fillAmount();
  level->waterContact(*fires.back(), 0.02f);   // the same step reports the contact again
  level->waterContact(*fires.front(), 0.02f);  // and one for a fire put out before
  EXPECT_EQ(bar->fillAmount(), filled);
  EXPECT_EQ(engine::Log::countContaining("Level Complete "), 1);
  EXPECT_NEAR(fires.back()->transform().localScale().x, 0.195f, 1e-5);
  EXPECT_NEAR(filled, 3 * level->Value * 0.31f * 0.02f, 1e-5) << "the bar fills in step with the fires";
}
