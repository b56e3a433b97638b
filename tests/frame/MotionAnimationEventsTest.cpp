/*
 * Checks what animation events do when they are raised by method name: reach the mission that
 * implements the matching hooks, act on the animator and button of their own object, or start
 * sounds. A fake mission supplies a button and fires and records the calls it gets. The first and
 * last tests raise events through the class registry, while the second lets a playing clip fire
 * them. The last test has no mission in its scene, so the crash sounds must not depend on one.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "frame/AnimationController.h"
#include "frame/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/core/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "tests/frame/MotionFixture.h"

using namespace engine;
using nlohmann::json;

namespace {

/// Stands in for the controllers of Level 2, Level 4 and the character selection.
class MotionTestMission : public Behaviour,
                          public AnimationController::CharacterHooks,
                          public AnimationController::CrashOpeningHooks,
                          public AnimationController::AirplaneCrashHooks {
 public:
  GameObject* NextBtn = nullptr;
  std::vector<GameObject*> fires;
  // Names of the hooks called, in order, so a test can compare the sequence as well as the set.
  std::vector<std::string> calls;
  GameObject* nextButton() override { return NextBtn; }
  std::vector<GameObject*> crashFires() override { return fires; }
  void Tire_Stop_Method() override { calls.push_back("Tire_Stop_Method"); }
  void AmbulanceTire_Stop_Method() override { calls.push_back("AmbulanceTire_Stop_Method"); }
  void CutSceneMethod() override { calls.push_back("CutSceneMethod"); }
};

// A clip that is still sounding when isPlaying() is checked right after the event. The parse
// result is dereferenced directly, so the recipe has to stay valid.
SoundRecipe tone() {
  std::string error;
  return *SoundRecipe::parse({{"layers", {{{"wave", "sine"}, {"freq", 440}, {"duration", 1.0}}}}}, error);
}

}  // namespace

class MotionAnimationEventsTest : public MotionFixture {};

TEST_F(MotionAnimationEventsTest, EventsReachTheControllerThatImplementsTheirHooksWhileItLives) {
  GameObject* o = scene.createObject("Mission");
  auto* mission = o->addComponent<MotionTestMission>();
  // Starts to the right at x 1200; the level-complete event must bring it to x 859 at the same
  // height.
  mission->NextBtn = image("Next", {1200, -402}, {200, 200});
  std::vector<ParticleEmitter*> emitters;
  for (const char* name : {"Fire1", "Fire2"}) {
    mission->fires.push_back(scene.createObject(name));
    emitters.push_back(mission->fires.back()->addComponent<ParticleEmitter>());
  }
  mission->fires.push_back(scene.createObject("Smoke"));  // no emitter: skipped
  mission->fires.push_back(nullptr);                      // unset: skipped
  auto* events = scene.createObject("Anim")->addComponent<AnimationController>();
  // Gives the new components a frame to start before events are raised.
  engine.frame(kFrame);
  // Calls the method by its name, with no argument, and drops the result.
  auto raise = [&](const char* event) { ClassRegistry::get().callMethod(*events, event, std::nullopt); };

  raise("PlayFirParticle_Method");
  for (ParticleEmitter* e : emitters) EXPECT_TRUE(e->isPlaying());
  // The counterpart of the event above: it stops the same emitters.
  raise("PlayFirParticle_Method2");
  for (ParticleEmitter* e : emitters) EXPECT_FALSE(e->isPlaying());

  raise("TireMethod");
  raise("AmbulanceStop");
  raise("Airplane_Crashed_Method");
  // Three events lead to four calls, with CutSceneMethod arriving twice.
  EXPECT_EQ(mission->calls, (std::vector<std::string>{"Tire_Stop_Method", "AmbulanceTire_Stop_Method",
                                                      "CutSceneMethod", "CutSceneMethod"}));
  raise("Character_Level_Complete");
  // 25 frames, enough for the button to finish its move.
  run(0.5f);
  EXPECT_NEAR(ax(mission->NextBtn), 859, 0.01);
  EXPECT_NEAR(ay(mission->NextBtn), -402, 0.01);

  o->destroy();
  // Lets the destruction take effect. The controller outlives the mission, so the events raised
  // next must not reach the destroyed object through a stale pointer.
  engine.frame(kFrame);
  for (const char* event : {"Character_Level_Complete", "PlayFirParticle_Method", "TireMethod",
                            "AmbulanceStop", "Airplane_Crashed_Method"})
    raise(event);  // nothing left to reach: nothing happens
}

TEST_F(MotionAnimationEventsTest, EventsActOnTheirOwnAnimatorAndButton) {
  struct Case {
    const char* event;
    bool animatorEnabled;
    float speed;
  };
  // One event disables the animator and leaves its speed at 1; the other leaves it enabled at
  // speed 0. Both must freeze the pose.
  const Case cases[] = {{"OffObjAnimator_Method", false, 1}, {"SpeedOfAnimator_Method", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    GameObject* o = image(std::string("Bag") + c.event, {0, 0}, {200, 200});
    o->addComponent<AnimationController>();
    auto* button = o->addComponent<Button>();
    // Starts disabled, so an event that enables it can be told from one that leaves it alone.
    button->setEnabled(false);
    auto* animator = o->addComponent<Animator>();
    // x goes from 0 to 100 over one second and the event sits at 0.5, so a pose held there reads
    // 50.
    animator->clips = {
        {"Open",
         {{"tracks", {{{"property", "anchoredPosition"}, {"keys", {{0, {0, 0}}, {1, {100, 0}}}}}}},
          {"events", {{{"time", 0.5}, {"method", c.event}}}}}}};
    // Runs the full second: without the hold, x would be at 100 by now.
    run(1);
    EXPECT_EQ(animator->enabled(), c.animatorEnabled);
    EXPECT_EQ(animator->speed, c.speed);
    EXPECT_NEAR(ax(o), 50, 0.01) << "the pose holds at the event's frame";
    // The speed is non-zero only in the OffObjAnimator_Method row, so it doubles as the expected
    // button state.
    EXPECT_EQ(button->enabled(), c.speed != 0) << "only the first event enables the button";
  }
}

TEST_F(MotionAnimationEventsTest, CrashEventsSoundWithoutTheirMissionLoaded) {
  engine.audio().addClip("boom", tone());
  engine.audio().addClip("crackle", tone());
  GameObject* o = scene.createObject("SoundManager");
  auto* sound = o->addComponent<SoundManager>();
  sound->effectSource = scene.createObject("effectSource", o)->addComponent<AudioSource>();
  sound->OtherloopSource1 = scene.createObject("OtherloopSource1", o)->addComponent<AudioSource>();
  sound->OtherloopSource1->loop = true;
  // Both crash sounds share one clip, so either event must start "boom" on the effect source and
  // "crackle" on the loop source.
  sound->CarExplosionSound = sound->PlaneCrashSound1 = {"boom"};
  sound->FireSound = {"crackle"};
  auto* events = scene.createObject("Anim")->addComponent<AnimationController>();
  engine.frame(kFrame);

  for (const char* event : {"PlayFirParticle_Method", "Airplane_Crashed_Method"}) {
    SCOPED_TRACE(event);
    // Silences both sources, so the sounds found after the event are its own and not left over
    // from the previous case.
    sound->effectSource->stop();
    sound->StopOtherLoop1();
    ClassRegistry::get().callMethod(*events, event, std::nullopt);
    EXPECT_TRUE(sound->effectSource->isPlaying());
    EXPECT_EQ(sound->OtherloopSource1->clipName(), "crackle");
    EXPECT_TRUE(sound->OtherloopSource1->isPlaying());
  }
  // The rest reach only controllers that are not loaded: nothing happens.
  for (const char* event :
       {"Character_Level_Complete", "PlayFirParticle_Method2", "TireMethod", "AmbulanceStop"})
    EXPECT_TRUE(ClassRegistry::get().callMethod(*events, event, std::nullopt)) << event;
}
