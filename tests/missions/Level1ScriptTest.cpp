/*
 * Builds a small Level 1 in code and checks its controller from the start sounds to the unlocking
 * of the next mission. SetUp wires the objects into Level1Script and runs one frame, so the level
 * has started before a test body begins. The tests then call the contact handlers themselves, and
 * run engine frames only where a slide or a delay has to pass. Fire state builds up over calls:
 * each contact shrinks a fire, a small enough fire leaves FireObj, and an empty FireObj completes
 * the level.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <numeric>

#include "frame/GameManager.h"
#include "frame/LoadingMenuScene.h"
#include "frame/Missions.h"
#include "frame/SoundManager.h"
#include "missions/Level1Script.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/SavedPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/frame/GameSceneFixture.h"

using namespace engine;

namespace {
// Five seconds is longer than the frames run in any one test here, so a source found silent was
// stopped and did not just run out.
SoundRecipe tone() {
  std::string error;
  return *SoundRecipe::parse({{"layers", {{{"wave", "sine"}, {"freq", 440}, {"duration", 5.0}}}}}, error);
}
std::string slot(int i) { return Missions::unlockKey(i); }
}  // namespace

// Level 1 built in code: a sound manager, the controller and its objects, and
// two fires. The contact handler's calls are made directly with a step time.
class Level1Fixture : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    useSceneNames({"Level1", "LoadingMenu"});

    // The Next test calls SetUp again on the same fixture object, and without this fire(0) would
    // still point into the cleared scene.
    fires.clear();
    // Has to exist before the level starts, because the start puts the horn and fire clips on its
    // sources.
    makeSoundManager();
    GameObject* root = make("Level");
    level = root->addComponent<Level1Script>();
    level->Door = make("Door");
    // Starts disabled so that the stop point test can see the contact enable it.
    level->Door->addComponent<Button>()->setEnabled(false);
    level->BackBarObj = make("BackBar");
    level->FrontBarObj = make("FrontBar");
    bar = level->FrontBarObj->addComponent<Image>();
    bar->setFillAmount(0);
    level->NextBtn = make("Next");
    // Starts to the right of its final x of 859, so the slide after completion can be measured; y
    // is the same before and after.
    level->NextBtn->transform().setAnchoredPosition({1200, -402});
    level->UI_Canvas = make("UI");
    level->Settingpanel = make("Settings");
    level->Settingpanel->setActive(false);
    level->HandIndications = {make("Hand0"), make("Hand1")};
    for (GameObject* hand : level->HandIndications) hand->setActive(false);
    level->WaterParticle = make("Water")->addComponent<ParticleEmitter>();
    level->TaskParticle = make("Task")->addComponent<ParticleEmitter>();
    level->LevelParticle = make("Done")->addComponent<ParticleEmitter>();
    for (const char* name : {"FireA", "FireB"}) {
      GameObject* fire = make(name);
      fire->tag = "Fire";
      fire->addComponent<BoxCollider>()->isTrigger = true;
      level->FireObj.push_back(fire);
      // The level takes a fire out of FireObj once it is out. This second list keeps its order and
      // size, so fire(0) and fire(1) stay valid for the whole test.
      fires.push_back(fire);
    }
    // Runs the level's start, which sets the instance and begins the loops.
    engine.frame(0.02f);
  }
  GameObject* make(const std::string& name) { return engine.scene().createObject(name); }
  void makeSoundManager() {
    GameObject* o = make("SoundManager");
    std::vector<AudioSource*> s;
    s.reserve(4);
    for (int i = 0; i < 4; ++i)
      s.push_back(engine.scene().createObject("Source", o)->addComponent<AudioSource>());
    sm = o->addComponent<SoundManager>();
    sm->effectSource = s[0];
    sm->loopSource = s[1];
    sm->OtherloopSource1 = s[2];
    sm->OtherloopSource2 = s[3];
    // Pairs a clip name with the SoundManager field that holds it, so one loop can both register
    // the tone and fill the field. The tests later recognise a sound by this name through
    // clipName.
    struct Named {
      const char* name;
      AudioClip SoundManager::*field;
    };
    for (Named n : {Named{"Horn", &SoundManager::FireFighterCarHornSound},
                    {"Fire", &SoundManager::FireSound},
                    {"Spray", &SoundManager::WaterSaprayOut},
                    {"Correct", &SoundManager::CorrectThingHappenSound},
                    {"Done", &SoundManager::LevelCompleteSound2},
                    {"Click", &SoundManager::ClickSound},
                    {"Door", &SoundManager::OpenDoorSound}}) {
      engine.audio().addClip(n.name, tone());
      sm->*n.field = {n.name};
    }
  }
  GameObject& fire(int i) { return *fires[i]; }
  /// Sprays a fire for n physics steps of 0.02 s.
  void spray(GameObject& target, int steps) {
    // No engine frame runs here, so slides and timers stand still while the fire shrinks. Each
    // call takes 0.5 * 0.02 = 0.01 off the scale.
    for (int i = 0; i < steps; ++i) level->waterContact(target, 0.02f);
  }

  SoundManager* sm = nullptr;
  Level1Script* level = nullptr;
  std::vector<GameObject*> fires;
  Image* bar = nullptr;
};

TEST_F(Level1Fixture, SceneStartSetsInstanceAndStartsHornAndFireLoops) {
  EXPECT_EQ(Level1Script::instance, level);
  EXPECT_EQ(sm->OtherloopSource1->clipName(), "Horn");
  EXPECT_EQ(sm->OtherloopSource2->clipName(), "Fire");
  EXPECT_TRUE(sm->OtherloopSource2->isPlaying());
}

TEST_F(Level1Fixture, StopPointEnablesTheDoorOnceAndDoorStepSlidesDoorAndBar) {
  GameObject* stop = make("CollisionObj222");
  GameObject* truck = make("FireTruck");
  truck->addComponent<BoxCollider>();
  GameObject* other = make("SomethingElse");
  level->stopPointContact(*stop, *other);
  EXPECT_TRUE(stop->activeSelf()) << "only the fire truck counts";
  level->stopPointContact(*stop, *truck);
  EXPECT_FALSE(stop->activeSelf());
  // With its collider gone the truck cannot touch the stop point again, which keeps this a
  // one-time event.
  EXPECT_EQ(truck->getComponent<BoxCollider>(), nullptr);
  EXPECT_TRUE(level->HandIndications[0]->activeSelf());
  EXPECT_TRUE(level->Door->getComponent<Button>()->enabled());
  EXPECT_EQ(Log::countContaining("Now Make Things Happen"), 1);

  level->Door_Method();
  EXPECT_FALSE(level->HandIndications[0]->activeSelf());
  EXPECT_TRUE(level->HandIndications[1]->activeSelf());
  // 30 frames are 0.6 s, enough for both slides to reach their end positions.
  for (int i = 0; i < 30; ++i) engine.frame(0.02f);
  Vec3 door = level->Door->transform().localPosition(),
       barAt = level->BackBarObj->transform().localPosition();
  EXPECT_NEAR(door.x, -183, 0.01);
  EXPECT_NEAR(door.y, -25, 0.01);
  EXPECT_NEAR(barAt.x, -662, 0.01);
  EXPECT_NEAR(barAt.y, 400, 0.01);
  level->Hand_IndicationMethod();
  EXPECT_FALSE(level->HandIndications[1]->activeSelf());
}

TEST_F(Level1Fixture, OneStepOfSprayFillsShrinksAndPutsOutAtTheThreshold) {
  struct Case {
    float value, startScale;
    float fill, scale;  // after one 0.02 s step
    bool out;
  };
  // Fill grows by value * 6.2 * step and stops at 1: 0.5 gives 0.062, 2 gives 0.248, and 200 would
  // give 24.8. The shrink does not depend on value. The second and third rows sit on either side
  // of the threshold: 0.215 drops to 0.205 and burns on, 0.205 drops to 0.195 and is out.
  const Case cases[] = {
      {0.5f, 1.0f, 0.5f * 6.2f * 0.02f, 0.99f, false},
      {2.0f, 0.215f, 2.0f * 6.2f * 0.02f, 0.205f, false},
      {2.0f, 0.205f, 2.0f * 6.2f * 0.02f, 0.195f, true},  // at or below 0.2 is out
      {200, 1.0f, 1.0f, 0.99f, false},                    // the bar stops at full
  };
  for (const Case& c : cases) {
    // Each case adds its own fire beside the two from SetUp, so putting one out leaves FireObj
    // filled and the completion step is not reached.
    GameObject* f = make("Fire");
    f->tag = "Fire";
    f->addComponent<BoxCollider>();
    f->transform().setLocalScale({c.startScale, c.startScale, 3});
    level->FireObj.push_back(f);
    level->Value = c.value;
    // Fill adds up over contacts, so it is emptied to make the result that of one step alone.
    bar->setFillAmount(0);
    level->waterContact(*f, 0.02f);
    EXPECT_NEAR(bar->fillAmount(), c.fill, 1e-5) << c.value;
    EXPECT_NEAR(f->transform().localScale().x, c.scale, 1e-5);
    EXPECT_NEAR(f->transform().localScale().y, c.scale, 1e-5);
    EXPECT_EQ(f->transform().localScale().z, 3) << "z is left alone";
    // Going out is three changes in the same step: the object is hidden, its collider is removed
    // and it leaves FireObj. A fire still burning must show none of them.
    EXPECT_EQ(f->activeSelf(), !c.out);
    EXPECT_EQ(f->getComponent<BoxCollider>() == nullptr, c.out);
    EXPECT_EQ(std::count(level->FireObj.begin(), level->FireObj.end(), f), c.out ? 0 : 1);
  }
  EXPECT_EQ(Log::countContaining("Level Complete"), 0) << "two fires still burn";
}

TEST_F(Level1Fixture, LastFireOutCompletesAndBarAloneDecidesNothing) {
  spray(fire(0), 1);
  EXPECT_EQ(bar->fillAmount(), 1) << "Value 200 fills the bar on the first step";
  EXPECT_TRUE(level->WaterParticle->isPlaying());
  EXPECT_EQ(sm->loopSource->clipName(), "Spray");
  spray(fire(0), 80);  // 1.0 - 0.5 * 1.6 = 0.2: out
  EXPECT_FALSE(fire(0).activeSelf());
  EXPECT_EQ(level->FireObj.size(), 1u);
  EXPECT_TRUE(level->TaskParticle->isPlaying());
  EXPECT_EQ(sm->OtherloopSource1->clipName(), "Correct") << "replaces the horn";
  EXPECT_FALSE(level->LevelParticle->isPlaying()) << "the bar is full but a fire burns";

  // A fire at scale 1 is out after about 80 steps, so the remaining calls reach one that is
  // already out. Completion must still be logged only once.
  spray(fire(1), 100);
  EXPECT_TRUE(level->FireObj.empty());
  EXPECT_EQ(Log::countContaining("Level Complete "), 1);
  EXPECT_TRUE(level->LevelParticle->isPlaying());
  EXPECT_FALSE(level->UI_Canvas->activeSelf());
  EXPECT_FALSE(sm->OtherloopSource2->isPlaying()) << "the fire loop stops";
  EXPECT_TRUE(sm->loopSource->isPlaying()) << "the water loop stops only when contact ends";
  for (int i = 0; i < 30; ++i) engine.frame(0.02f);
  EXPECT_NEAR(level->NextBtn->transform().anchoredPosition().x, 859, 0.01);
  EXPECT_NEAR(level->NextBtn->transform().anchoredPosition().y, -402, 0.01);
}

TEST_F(Level1Fixture, FireLeftHalfShrunkKeepsItsScaleAndFinishesLater) {
  fire(0).transform().setLocalScale({0.8f, 0.8f, 1});
  spray(fire(0), 30);  // 0.8 - 0.3 = 0.5
  level->waterContactEnds(fire(0));
  EXPECT_FALSE(level->WaterParticle->isPlaying());
  EXPECT_FALSE(sm->loopSource->isPlaying());
  EXPECT_EQ(sm->loopSource->clipName(), "");
  // One second without contact.
  for (int i = 0; i < 50; ++i) engine.frame(0.02f);
  EXPECT_NEAR(fire(0).transform().localScale().x, 0.5f, 1e-4) << "it never grows back";

  spray(fire(0), 29);  // 0.5 - 0.29 = 0.21: still burning
  EXPECT_TRUE(fire(0).activeSelf());
  EXPECT_TRUE(level->WaterParticle->isPlaying()) << "a new contact starts the water again";
  // Two steps rather than one, since 0.21 - 0.01 lands right on the 0.2 threshold, where float
  // rounding could leave the fire just above it.
  spray(fire(0), 2);
  EXPECT_FALSE(fire(0).activeSelf());
}

TEST_F(Level1Fixture, WaterPassingFromOneFireToTheNextPlaysOnUntilItLeavesTheLast) {
  // The drag's end over overlapping fires: in one step the water touches B and leaves A.
  spray(fire(0), 3);
  // B is touched before A's contact ends, so the level has to know which fires are under the
  // water; stopping at the first contact that ends would cut the spray while B is still being hit.
  spray(fire(1), 1);
  level->waterContactEnds(fire(0));
  EXPECT_TRUE(level->WaterParticle->isPlaying()) << "still on fire B";
  EXPECT_TRUE(sm->loopSource->isPlaying());
  EXPECT_EQ(sm->loopSource->clipName(), "Spray");
  spray(fire(1), 1);
  level->waterContactEnds(fire(1));
  EXPECT_FALSE(level->WaterParticle->isPlaying()) << "off the last fire";
  EXPECT_FALSE(sm->loopSource->isPlaying());

  spray(fire(0), 1);
  spray(fire(1), 1);
  // Puts A out while both fires are touched. No contact end is reported for A afterwards, so the
  // end on B alone has to stop the water.
  fire(0).transform().setLocalScale({0.21f, 0.21f, 1});
  spray(fire(0), 1);  // out, and no longer touched
  ASSERT_FALSE(fire(0).activeSelf());
  level->waterContactEnds(fire(1));
  EXPECT_FALSE(sm->loopSource->isPlaying()) << "a fire put out under the water does not hold it on";
}

// The slot written is the lowest one not yet set: with 0 and 1 set it is 2, and with all of them
// set nothing is written.
TEST_F(Level1Fixture, NextUnlocksExactlyOneSlotHoweverOftenItIsPressed) {
  struct Case {
    const char* what;
    std::vector<int> setBefore;
    std::vector<int> pressFrames;  // frames of 0.02 s at which Next is pressed
    int written;                   // -1: nothing
  };
  std::vector<int> all(Missions::unlockSlots());
  std::iota(all.begin(), all.end(), 0);
  const Case cases[] = {
      {"fresh install", {}, {0}, 0},
      {"slots 0 and 1 set", {0, 1}, {0}, 2},
      {"replay with 0..4 set", {0, 1, 2, 3, 4}, {0}, 5},
      {"all set", all, {0}, -1},
      {"two presses in one frame", {0}, {0, 0}, 1},
      {"second press 0.2 s later", {0}, {0, 10}, 1},
  };
  for (const Case& c : cases) {
    // Rebuilds the level for each case, because the slots and the pending scene change of the case
    // before would alter the result. SetUp also renews the level, bar and fires pointers.
    TearDown();
    engine.scene().clearAll();
    SetUp();
    for (int i : c.setBefore) SavedPrefs::setInt(slot(i), 1);
    // 41 frames are 0.82 s. A press at frame 10 comes at 0.2 s, so if it started a delay of its
    // own, that would end at 0.7 s, still inside the loop, and show up as a second slot set.
    for (int frame = 0; frame <= 40; ++frame) {
      for (int at : c.pressFrames)
        if (at == frame) level->GrageFunction();
      // Looks right after the first press, before a frame has passed: the work flags change at
      // once, the slot does not. When nothing is to be written, slot 0 is read instead and is
      // already 1.
      if (frame == 0) {
        EXPECT_FALSE(GameManager::Instance()->MakingWork) << c.what;
        EXPECT_TRUE(GameManager::Instance()->CleaningWork);
        EXPECT_EQ(SavedPrefs::getInt(slot(c.written < 0 ? 0 : c.written)), c.written < 0 ? 1 : 0)
            << "nothing is written before 0.5 s";
      }
      engine.frame(0.02f);
    }
    EXPECT_EQ(engine.scenes().activeSceneName(), "LoadingMenu") << c.what;
    // The level itself loads only LoadingMenu and leaves the garage scene's name here.
    EXPECT_EQ(LoadingMenuScene::sceneName, "FireTruckGrageScene");
    for (int i = 0; i < Missions::unlockSlots(); ++i) {
      // A slot should be set if it was before or if it is the one written. A written value of -1
      // matches no index, so that case expects the slots unchanged.
      bool set = std::count(c.setBefore.begin(), c.setBefore.end(), i) || i == c.written;
      EXPECT_EQ(SavedPrefs::getInt(slot(i)), set ? 1 : 0) << c.what << ", slot " << i;
    }
  }
}
