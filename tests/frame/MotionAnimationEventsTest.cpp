#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "frame/AnimationController.h"
#include "frame/ControllerRef.h"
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

/// Stands in for a scene controller of another part of the game.
class MotionTestMission : public Behaviour {
 public:
  static MotionTestMission* Instance;
  std::vector<GameObject*> HandIndications;
  GameObject* NextBtn = nullptr;
  ParticleEmitter* Fire = nullptr;
  int pings = 0;
  void awake() override { Instance = this; }
  void Ping() { ++pings; }
};
MotionTestMission* MotionTestMission::Instance = nullptr;

SoundRecipe tone() {
  std::string error;
  return *SoundRecipe::parse({{"layers", {{{"wave", "sine"}, {"freq", 440}, {"duration", 1.0}}}}}, error);
}

}  // namespace

RESCUE_CLASS(MotionTestMission) {
  c.staticField("Instance", &MotionTestMission::Instance);
  c.field("HandIndications", &MotionTestMission::HandIndications);
  c.field("NextBtn", &MotionTestMission::NextBtn);
  c.field("Fire", &MotionTestMission::Fire);
  c.method("Ping", &MotionTestMission::Ping);
}

class MotionAnimationEventsTest : public MotionFixture {};

TEST_F(MotionAnimationEventsTest, ControllerIsReachedByClassNameWhileItLives) {
  GameObject* o = scene.createObject("Mission");
  auto* mission = o->addComponent<MotionTestMission>();
  for (int i = 0; i < 2; ++i)
    mission->HandIndications.push_back(scene.createObject("Hand" + std::to_string(i)));
  mission->NextBtn = scene.createObject("Next");
  mission->Fire = scene.createObject("Fire")->addComponent<ParticleEmitter>();

  Component* found = ControllerRef::find("MotionTestMission", "Instance");
  ASSERT_EQ(found, mission);
  struct Case {
    const char* field;
    size_t index;
    GameObject* expected;
  };
  const Case cases[] = {{"NextBtn", 0, mission->NextBtn},
                        {"Fire", 0, &mission->Fire->gameObject()},
                        {"HandIndications", 1, mission->HandIndications[1]},
                        {"HandIndications", 2, nullptr},
                        {"Missing", 0, nullptr},
                        {"Instance", 0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.field << "[" << c.index << "]");
    EXPECT_EQ(ControllerRef::object(found, c.field, c.index), c.expected);
  }
  EXPECT_TRUE(ControllerRef::call(found, "Ping"));
  EXPECT_FALSE(ControllerRef::call(found, "Pong"));
  EXPECT_EQ(mission->pings, 1);
  ControllerRef::hideHand(found, 1);
  ControllerRef::hideHand(found, 5);
  EXPECT_TRUE(mission->HandIndications[0]->activeSelf());
  EXPECT_FALSE(mission->HandIndications[1]->activeSelf());

  EXPECT_EQ(ControllerRef::find("MotionTestMission", "NextBtn"), nullptr) << "not a static self pointer";
  EXPECT_EQ(ControllerRef::find("NoSuchController", "Instance"), nullptr);
  o->destroy();
  engine.frame(kFrame);
  EXPECT_EQ(ControllerRef::find("MotionTestMission", "Instance"), nullptr);
  EXPECT_EQ(ControllerRef::object(nullptr, "NextBtn"), nullptr);
  EXPECT_FALSE(ControllerRef::call(nullptr, "Ping"));
}

TEST_F(MotionAnimationEventsTest, EventsActOnTheirOwnAnimatorAndButton) {
  struct Case {
    const char* event;
    bool animatorEnabled;
    float speed;
  };
  const Case cases[] = {{"OffObjAnimator_Method", false, 1}, {"SpeedOfAnimator_Method", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    GameObject* o = image(std::string("Bag") + c.event, {0, 0}, {200, 200});
    o->addComponent<AnimationController>();
    auto* button = o->addComponent<Button>();
    button->setEnabled(false);
    auto* animator = o->addComponent<Animator>();
    animator->clips = {
        {"Open",
         {{"tracks", {{{"property", "anchoredPosition"}, {"keys", {{0, {0, 0}}, {1, {100, 0}}}}}}},
          {"events", {{{"time", 0.5}, {"method", c.event}}}}}}};
    run(1);
    EXPECT_EQ(animator->enabled(), c.animatorEnabled);
    EXPECT_EQ(animator->speed, c.speed);
    EXPECT_NEAR(ax(o), 50, 0.01) << "the pose holds at the event's frame";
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
  sound->CarExplosionSound = sound->PlaneCrashSound1 = {"boom"};
  sound->FireSound = {"crackle"};
  auto* events = scene.createObject("Anim")->addComponent<AnimationController>();
  engine.frame(kFrame);

  for (const char* event : {"PlayFirParticle_Method", "Airplane_Crashed_Method"}) {
    SCOPED_TRACE(event);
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
