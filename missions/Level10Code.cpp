/*
 * Runs the house fire as a chain in which the end of one step starts the next. start() pans the
 * view and brings in the truck, then the stop point and fire rules given to the base class lead on
 * until the last outside fire calls OpenFireHouseDoor_Method. FireHouse_Method starts Delay2,
 * which swaps the outside for the room, and the second fire rule closes the mission through
 * InHouse_Part_Done, Delay3 and DoneSceneMethod. Both fire stages fill the same progress bar, so
 * Delay2 empties it in between.
 */
#include "missions/Level10Code.h"

#include "frame/CarMovementScript.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

using namespace engine;

Level10Code* Level10Code::Instance = nullptr;

RESCUE_CLASS(Level10Code) {
  c.base<MissionWithHints>();
  c.atLeast("HandIndications", 4);  // the hint hands this mission shows
  RESCUE_SELF(Instance);
  RESCUE_FIELD(Level10obj);
  RESCUE_FIELD(FireTruck);
  RESCUE_FIELD(UI_CanvasObj);
  RESCUE_FIELD(Door);
  RESCUE_FIELD(BackBarObj);
  RESCUE_FIELD(FrontBarObj);
  RESCUE_FIELD(FadeObj);
  RESCUE_FIELD(Canvas);
  RESCUE_FIELD(FireObj).atLeast(1);
  RESCUE_FIELD(FireHouseInsideObj);
  RESCUE_FIELD(FireHouseCloseDoor);
  RESCUE_FIELD(FireHouseOpenDoor);
  RESCUE_FIELD(ChichenSad);
  RESCUE_FIELD(ChichenHappy);
  RESCUE_FIELD(BlackLayer);
  RESCUE_FIELD(RedPipe);
  RESCUE_FIELD(FireObj2).atLeast(1);
  RESCUE_FIELD(FireTruckDoor);
  RESCUE_FIELD(WaterParticle1);
  RESCUE_FIELD(WaterParticle2);
  RESCUE_FIELD(BlackObj);
  RESCUE_METHOD(Method1);
  RESCUE_METHOD(Door_Method);
  RESCUE_METHOD(OpenFireHouseDoor_Method);
  RESCUE_METHOD(FireHouse_Method);
  RESCUE_METHOD(Delay2);
  RESCUE_METHOD(InHouse_Part_Done);
  RESCUE_METHOD(Delay3);
  RESCUE_METHOD(DoneSceneMethod);
}

// The fire sound on OtherLoop1 spans both fire stages and is stopped in InHouse_Part_Done; the
// horn, started later on OtherLoop2, ends at the house door.
void Level10Code::start() {
  SoundManager::play(Channel::OtherLoop1, &SoundManager::FireSound);
  Method1();
}

std::vector<MissionScript::StopPointRule> Level10Code::stopPoints() {
  return {{.ownName = "StopPointCol",
           .otherName = "FireTruck",
           .logLine = "DRag",
           .hint = 0,
           .doorButton = &FireTruckDoor}};
}

// The tag separates the stages: "Fire" pairs the outside group with WaterParticle1, "Fire1" the
// indoor group with WaterParticle2. The rules hold addresses of this mission's fields and
// callbacks that capture this, so they must not outlive the mission.
std::vector<MissionScript::FireRule> Level10Code::fireRules() {
  const Sound correct{Channel::Effect, &SoundManager::CorrectThingHappenSound};
  return {{.fireTag = "Fire",
           .water = &WaterParticle1,
           .barFill = &FrontBarObj,
           .barFactor = 0.5f,
           .shrinkPerSecond = 0.5f,
           .outAtScale = 0.1f,
           .group = &FireObj,
           .whenOut = correct,
           .whenAllOut =
               [this] {
                 Log::info(" Half___Level__Complete ");
                 OpenFireHouseDoor_Method();
               }},
          {.fireTag = "Fire1",
           .water = &WaterParticle2,
           .barFill = &FrontBarObj,
           .barFactor = 0.55f,
           .shrinkPerSecond = 0.5f,
           .outAtScale = 0.2f,
           .group = &FireObj2,
           .whenOut = correct,
           .whenAllOut = [this] {
             InHouse_Part_Done();
             Log::info("Level Complete ");
           }}};
}

void Level10Code::Method1() {
  if (!Level10obj) return;
  // The truck starts from the completion callback, 13 seconds in, so it does not move while the
  // view is still panning. Without Level10obj the chain never begins.
  Tweens::localMove(Level10obj->transform(), {2387, 0, 0}, 13).setEase(Ease::Linear).onComplete([this] {
    truckArrives();
  });
}

void Level10Code::truckArrives() {
  CarMovementScript* car = CarMovementScript::instance;
  if (car) spinTyres({car->Tire1, car->Tire2, car->Tire3}, true);
  if (!FireTruck) return;
  Tweens::localMove(FireTruck->transform(), {-53, -268, 0}, 2).setEase(Ease::Linear).onComplete([this] {
    SoundManager::play(Channel::OtherLoop2, &SoundManager::FireFighterCarHornSound);
    // The car script is looked up again because two seconds have passed since the tyres were
    // started, and the earlier pointer may no longer be valid.
    if (CarMovementScript* car = CarMovementScript::instance) car->TireMovementPause();
    show(UI_CanvasObj, true);
  });
}

void Level10Code::Door_Method() {
  openDoor({.door = Door, .bar = BackBarObj, .barTo = {-662, 400, 0}, .hintHidden = 0, .hintShown = 1});
}

void Level10Code::OpenFireHouseDoor_Method() {
  showHint(3, true);
  setClickable(FireHouseCloseDoor, true);
}

void Level10Code::FireHouse_Method() {
  SoundManager::effect(&SoundManager::OpenDoorSound);
  SoundManager::stop(Channel::OtherLoop2);
  show(FireHouseCloseDoor, false);
  show(FireHouseOpenDoor, true);
  showHint(3, false);
  startRoutine(Delay2());
}

// Counted from the door tap, the fade in starts at 0.5 s, the scenes are swapped at 3.5 s, the
// fade out starts at 4.5 s and the hint for the second hose appears at 5.5 s. The swap has to stay
// between the two fades, or the change would be seen.
Routine Level10Code::Delay2() {
  co_await Wait{0.5};
  restartPreset(FadeObj, "FadeIn");
  co_await Wait{3.0};
  if (BackBarObj) {
    Tweens::localMove(BackBarObj->transform(), {196, 380, 0}, 0.5f).setEase(Ease::Linear);
    Tweens::scale(BackBarObj->transform(), {0.8f, 0.8f, 0.8f}, 0.5f).setEase(Ease::Linear);
  }
  matchScreenWidth(Canvas);
  for (GameObject* outside : {FireTruck, UI_CanvasObj, Level10obj}) show(outside, false);
  // The bar still shows the outside fires' progress, and the indoor rule fills the same object.
  emptyBar(FrontBarObj);
  show(FireHouseInsideObj, true);
  co_await Wait{1.0};
  restartPreset(FadeObj, "FadeOut");
  co_await Wait{1.0};
  showHint(2, true);
}

// The bar and the hose leave for the same point, 3000 units to the right of where Delay2 parked
// the bar (196 to 3196).
void Level10Code::InHouse_Part_Done() {
  SoundManager::stop(Channel::OtherLoop1);
  if (BackBarObj) Tweens::localMove(BackBarObj->transform(), {3196, 380, 0}, 0.5f).setEase(Ease::Linear);
  retireTool(RedPipe, {3196, 380, 0}, [this] { show(RedPipe, false); });
  if (auto* dark = BlackLayer ? BlackLayer->getComponent<Image>() : nullptr) Tweens::fade(*dark, 1, 0.7f);
  startRoutine(Delay3());
}

// The fade in starts at 3 s, the clean room is set up at 6 s, the fade out starts at 8 s and the
// completion runs at 9 s.
Routine Level10Code::Delay3() {
  co_await Wait{3.0};
  restartPreset(FadeObj, "FadeIn");
  co_await Wait{3.0};
  // The darkening tween lasts 0.7 s and this runs about 6 s after it began, so the tween no longer
  // overwrites the alpha set here.
  if (auto* dark = BlackLayer ? BlackLayer->getComponent<Image>() : nullptr) dark->color.a = 0;
  show(ChichenSad, false);
  show(ChichenHappy, true);
  for (GameObject* soot : BlackObj) show(soot, false);
  co_await Wait{2.0};
  restartPreset(FadeObj, "FadeOut");
  co_await Wait{1.0};
  DoneSceneMethod();
}

void Level10Code::DoneSceneMethod() {
  if (LevelParticle) LevelParticle->play();
  SoundManager::effect(&SoundManager::LevelCompleteSound2);
  slideInNext();
}
