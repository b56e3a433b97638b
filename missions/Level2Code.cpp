/*
 * Plays a road accident rescue in which timed routines alternate with the child's actions. The
 * opening's events arrive through the crash hooks, and CutSceneMethod starts Delay1, which shows
 * the street and unlocks the ambulance. AmbulanceMethod and RedCarMethod then lead to the contact
 * rule for the girl, whose drop starts Delay3. That routine sends the ambulance away and brings in
 * the fire truck, after which the stop point and fire rules take over until DoneSceneMethod. Each
 * step unlocks the next one's button or hint, so the order matters.
 */
#include "missions/Level2Code.h"

#include "platform/anim/ParticleEmitter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/tween/PresetAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

using namespace engine;

Level2Code* Level2Code::instance = nullptr;

RESCUE_CLASS(Level2Code) {
  c.base<MissionWithHints>();
  // The hints are used in story order: 0 ambulance, 1 red car, 2 the girl's drag, 3 and 4 the fire
  // truck.
  c.atLeast("HandIndications", 5);  // the hint hands this mission shows
  RESCUE_SELF(instance);
  RESCUE_FIELD(Level2Bg);
  RESCUE_FIELD(RedCar);
  RESCUE_FIELD(SilverBus);
  RESCUE_FIELD(FadeObj);
  RESCUE_FIELD(FireParticle1);
  RESCUE_FIELD(FireParticle2);
  RESCUE_FIELD(Tire1);
  RESCUE_FIELD(Tire2);
  RESCUE_FIELD(Tire3);
  RESCUE_FIELD(Tire4);
  RESCUE_FIELD(tire5);
  RESCUE_FIELD(tire6);
  RESCUE_FIELD(AnimObject);
  RESCUE_FIELD(WorkFireParticle1);
  RESCUE_FIELD(WorkFireParticle2);
  RESCUE_FIELD(Ambulance2);
  RESCUE_FIELD(Door);
  RESCUE_FIELD(Stretcher);
  RESCUE_FIELD(RedCar2);
  RESCUE_FIELD(RedCarObjects);
  RESCUE_FIELD(AmbeulanceTire1);
  RESCUE_FIELD(AmbeulanceTire2);
  RESCUE_FIELD(BackBarObj);
  RESCUE_FIELD(FrontBarObj);
  RESCUE_FIELD(UICanvas);
  RESCUE_FIELD(FireTruck);
  RESCUE_FIELD(FireTruckDoor);
  RESCUE_FIELD(FireObj).atLeast(1);
  RESCUE_FIELD(WaterParticle);
  RESCUE_METHOD(AmbulanceMethod);
  RESCUE_METHOD(RedCarMethod);
  RESCUE_METHOD(Door_Method);
  RESCUE_METHOD(Tire_Stop_Method);
  RESCUE_METHOD(AmbulanceTire_Stop_Method);
  RESCUE_METHOD(CutSceneMethod);
  RESCUE_METHOD(CutSceneEnd);
  RESCUE_METHOD(Delay1);
  RESCUE_METHOD(Delay2);
  RESCUE_METHOD(Delay3);
  RESCUE_METHOD(AmbulanceDone_Method);
  RESCUE_METHOD(DoneSceneMethod);
}

std::vector<MissionScript::StopPointRule> Level2Code::stopPoints() {
  return {{.ownName = "StopPointCol",
           .otherName = "FireTruck",
           .logLine = "DRag",
           .hint = 3,
           .doorButton = &FireTruckDoor}};
}

std::vector<MissionScript::FireRule> Level2Code::fireRules() {
  return {{.fireTag = "Fire",
           .stepLog = "Now Make Things Happen",
           .water = &WaterParticle,
           .barFill = &FrontBarObj,
           .barFactor = 0.31f,
           .shrinkPerSecond = 0.5f,
           .outAtScale = 0.2f,
           .group = &FireObj,
           .whenOut = {},  // a fire goes out without a sound here
           .whenAllOut = [this] {
             Log::info("Level Complete ");
             DoneSceneMethod();
           }}};
}

// The handler sits on the place on the stretcher, so the object tagged "Girl1" arrives as place
// and the dragged "Girl2" as girl.
std::vector<MissionScript::ContactRule> Level2Code::contactRules() {
  return {{.ownTag = "Girl1", .otherTag = "Girl2", .step = [this](GameObject& place, GameObject& girl) {
             girlOnStretcher(place, girl);
           }}};
}

// Accepts null and objects without an emitter, and does nothing for either.
void Level2Code::playEmitter(GameObject* object) {
  if (auto* emitter = object ? object->getComponent<ParticleEmitter>() : nullptr) emitter->play();
}

// These tyres are hidden outright, while the ambulance's tyres below stay visible and only have
// their animations paused.
void Level2Code::Tire_Stop_Method() {
  for (GameObject* tire : {Tire1, Tire2, Tire3, Tire4}) show(tire, false);
}

void Level2Code::AmbulanceTire_Stop_Method() {
  for (GameObject* tire : {tire5, tire6})
    if (tire) PresetAnimation::pauseAll(*tire);
}

void Level2Code::CutSceneMethod() {
  playEmitter(WorkFireParticle1);
  playEmitter(WorkFireParticle2);
  startRoutine(Delay1());
}

// The fade in starts at 2 s, the crash is exchanged for the street at 4 s as the fade out begins,
// and the ambulance becomes tappable at 5 s, once the view has had a second to clear.
Routine Level2Code::Delay1() {
  co_await Wait{2.0};
  restartPreset(FadeObj, "FadeIn");
  co_await Wait{2.0};
  CutSceneEnd();
  restartPreset(FadeObj, "FadeOut");
  co_await Wait{1.0};
  setClickable(Ambulance2, true);
  showHint(0, true);
}

void Level2Code::CutSceneEnd() {
  show(AnimObject, false);
  show(Level2Bg, true);
}

void Level2Code::AmbulanceMethod() {
  showHint(0, false);
  SoundManager::effect(&SoundManager::OpenDoorSound);
  // Switching the button off keeps a second tap from starting Delay2 again while the stretcher is
  // sliding out.
  setClickable(Ambulance2, false);
  show(Door, true);
  startRoutine(Delay2());
}

Routine Level2Code::Delay2() {
  co_await Wait{0.5};
  // The red car is unlocked by the stretcher's arrival, so without a Stretcher the rescue does not
  // continue from here.
  if (!Stretcher) co_return;
  Tweens::localMove(Stretcher->transform(), {-822, -200, 0}, 1).setEase(Ease::Linear).onComplete([this] {
    setClickable(RedCar2, true);
    showHint(1, true);
  });
}

void Level2Code::RedCarMethod() {
  setClickable(RedCar2, false);
  show(RedCarObjects, true);
  showHint(2, true);
  showHint(1, false);
  SoundManager::effect(&SoundManager::OpenDoorSound);
}

void Level2Code::girlOnStretcher(GameObject& place, GameObject& girl) {
  Log::info("DRag");
  SoundManager::effect(&SoundManager::CorrectThingHappenSound);
  girl.setActive(false);
  place.setActive(true);
  // Opaque white is the neutral tint, so the girl's picture on the stretcher shows fully and in
  // its own colours.
  if (auto* image = place.getComponent<Image>()) image->color = Color{1, 1, 1, 1};
  if (TaskParticle) TaskParticle->play();
  // The hand that showed the drag would point at an empty car now.
  showHint(2, false);
  startRoutine(Delay3());
}

// Each call starts a new run of Delay3, and girlOnStretcher already starts one, so calling this as
// well would play the departure twice.
void Level2Code::AmbulanceDone_Method() { startRoutine(Delay3()); }

// The waits overlap the tweens: the stretcher moves from 1 s to 2 s and the door then hides, the
// ambulance drives from 3 s to 6 s, and the street slides away from 6.5 s to 7.5 s. Only then do
// the controls and the fire truck show. When changing a tween's length, keep the wait after it
// longer, or the next step starts while it is still moving.
Routine Level2Code::Delay3() {
  co_await Wait{1.0};
  if (Stretcher)
    Tweens::localMove(Stretcher->transform(), {-7, -38, 0}, 1).setEase(Ease::Linear).onComplete([this] {
      show(Door, false);
    });
  co_await Wait{2.0};
  restartPreset(AmbeulanceTire1, "Go1");
  restartPreset(AmbeulanceTire2, "Go2");
  if (Ambulance2) Tweens::localMove(Ambulance2->transform(), {7000, -166, 0}, 3).setEase(Ease::Linear);
  co_await Wait{3.5};
  // The fire truck appears in the callback of the street's move, so that stage depends on Level2Bg
  // being set.
  if (!Level2Bg) co_return;
  Tweens::localMove(Level2Bg->transform(), {5000, 0, 0}, 1).setEase(Ease::Linear).onComplete([this] {
    show(UICanvas, true);
    show(FireTruck, true);
    SoundManager::play(Channel::OtherLoop2, &SoundManager::FireFighterCarHornSound);
  });
}

void Level2Code::Door_Method() {
  openDoor(
      {.door = FireTruckDoor, .bar = BackBarObj, .barTo = {-662, 400, 0}, .hintHidden = 3, .hintShown = 4});
}

void Level2Code::DoneSceneMethod() {
  if (LevelParticle) LevelParticle->play();
  SoundManager::effect(&SoundManager::LevelCompleteSound1);
  SoundManager::stop(Channel::OtherLoop1);
  SoundManager::stop(Channel::Loop);
  Hand_IndicationMethod();
  show(UICanvas, false);
  slideInNext();
}
