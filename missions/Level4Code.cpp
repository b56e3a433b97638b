/*
 * Runs an airplane rescue as a chain of timed routines, tweens and callbacks, with the two fire
 * rules as gates between its stages. CutSceneMethod starts Delay1, which swaps the planes behind a
 * fade and pans until truckArrives brings the truck in. The last fire of FireObj makes the plane's
 * door clickable through Outer_Side, and a tap on it runs Delay2 into the cabin. The last fire of
 * FireObj2 leads through Scene_Complete and Delay3 to the two walks out. Each link starts the
 * next, so a step that does not finish holds back everything after it.
 */
#include "missions/Level4Code.h"

#include "frame/CarMovementScript.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

using namespace engine;

Level4Code* Level4Code::Instance = nullptr;

RESCUE_CLASS(Level4Code) {
  c.base<MissionWithHints>();
  // The highest hint index used below is 3, in Airplane_Method, so the list needs four entries.
  c.atLeast("HandIndications", 4);  // the hint hands this mission shows
  RESCUE_SELF(Instance);
  RESCUE_FIELD(Bg);
  RESCUE_FIELD(Airplane);
  RESCUE_FIELD(CrashdPlane);
  RESCUE_FIELD(FadeObj);
  RESCUE_FIELD(Level4Obj);
  RESCUE_FIELD(FireTruck);
  RESCUE_FIELD(UICanvas);
  RESCUE_FIELD(AirplaneDoor);
  RESCUE_FIELD(FireTruckDoor);
  RESCUE_FIELD(FireObj).atLeast(1);
  RESCUE_FIELD(FireObj2).atLeast(1);
  RESCUE_FIELD(BackBar);
  RESCUE_FIELD(FrontBar);
  RESCUE_FIELD(AirPlaneInside);
  RESCUE_FIELD(BoyChar1);
  RESCUE_FIELD(GirlChar1);
  RESCUE_FIELD(BoyChar2);
  RESCUE_FIELD(GirlChar2);
  RESCUE_FIELD(Pipe2);
  RESCUE_FIELD(Canvas);
  RESCUE_FIELD(WaterParticle);
  RESCUE_FIELD(WaterParticle2);
  RESCUE_FIELD(OffObj);
  RESCUE_METHOD(CutSceneMethod);
  RESCUE_METHOD(Door_Method);
  RESCUE_METHOD(Airplane_Method);
  RESCUE_METHOD(Outer_Side);
  RESCUE_METHOD(Scene_Complete);
  RESCUE_METHOD(Delay1);
  RESCUE_METHOD(Delay2);
  RESCUE_METHOD(Delay3);
  RESCUE_METHOD(DoneSceneMethod);
}

// The sound keeps this channel through the mission until allOut stops it.
void Level4Code::start() { SoundManager::play(Channel::OtherLoop1, &SoundManager::PlaneMovingSound); }

std::vector<MissionScript::StopPointRule> Level4Code::stopPoints() {
  return {{.ownName = "StopPointCol",
           .otherName = "FireTruck",
           .logLine = "DRag",
           .hint = 0,
           .doorButton = &FireTruckDoor}};
}

// Both rules drive the same FrontBar and differ in tag, hose, bar factor and group. The designated
// initialisers must stay in the order in which FireRule declares its fields.
std::vector<MissionScript::FireRule> Level4Code::fireRules() {
  const Sound cool{Channel::Effect, &SoundManager::CoolSound};
  return {{.fireTag = "Fire",
           .water = &WaterParticle,
           .barFill = &FrontBar,
           .barFactor = 0.5f,
           .shrinkPerSecond = 0.5f,
           .outAtScale = 0.2f,
           .group = &FireObj,
           .whenOut = cool,
           .whenAllOut =
               [this] {
                 Outer_Side();
                 Log::info("Level Complete ");
               }},
          {.fireTag = "Fire1",
           .water = &WaterParticle2,
           .barFill = &FrontBar,
           .barFactor = 0.4f,
           .shrinkPerSecond = 0.5f,
           .outAtScale = 0.2f,
           .group = &FireObj2,
           .whenOut = cool,
           .whenAllOut = [this] {
             Scene_Complete();
             Log::info("Level Complete ");
           }}};
}

// Returns at once; the routine goes on over the following seconds.
void Level4Code::CutSceneMethod() { startRoutine(Delay1()); }

Routine Level4Code::Delay1() {
  co_await Wait{0.3};
  restartPreset(FadeObj, "FadeIn");
  co_await Wait{2.0};
  // The swap comes 2.3 seconds into the routine, after the fade has had time to cover the view.
  show(Airplane, false);
  show(CrashdPlane, true);
  restartPreset(FadeObj, "FadeOut");
  if (auto* animator = Bg ? Bg->getComponent<Animator>() : nullptr) animator->setEnabled(false);
  co_await Wait{1.0};
  SoundManager::play(Channel::OtherLoop2, &SoundManager::FireFighterCarHornSound);
  // The arrival hangs on this tween, so the truck comes only if Level4Obj is set.
  if (Level4Obj)
    Tweens::localMove(Level4Obj->transform(), {1628.5f, 0, 0}, 7).setEase(Ease::Linear).onComplete([this] {
      truckArrives();
    });
}

void Level4Code::truckArrives() {
  show(FireTruck, true);
  CarMovementScript* car = CarMovementScript::instance;
  // The tyres turn only while the truck drives; the callback below stops them after 4 seconds.
  if (car) spinTyres({car->Tire1, car->Tire2, car->Tire3}, true);
  if (!FireTruck) return;
  Tweens::localMove(FireTruck->transform(), {-39, -79, 0}, 4).setEase(Ease::Linear).onComplete([this] {
    show(UICanvas, true);
    // The instance is looked up again, because the pointer read before the drive may be out of
    // date by now.
    if (CarMovementScript* car = CarMovementScript::instance)
      spinTyres({car->Tire1, car->Tire2, car->Tire3}, false);
  });
}

void Level4Code::Door_Method() {
  openDoor({.door = FireTruckDoor, .bar = BackBar, .barTo = {-600, 300, 0}, .hintHidden = 0, .hintShown = 1});
}

// The button enabled here is switched off again by the first tap, in Airplane_Method.
void Level4Code::Outer_Side() {
  showHint(2, true);
  setClickable(AirplaneDoor, true);
}

void Level4Code::Airplane_Method() {
  // One tap goes into the cabin; a second quick tap would run the way in again.
  setClickable(AirplaneDoor, false);
  showHint(3, true);
  showHint(2, false);
  startRoutine(Delay2());
}

Routine Level4Code::Delay2() {
  // Ends the horn that Delay1 started on this channel.
  SoundManager::stop(Channel::OtherLoop2);
  co_await Wait{0.5};
  restartPreset(FadeObj, "FadeIn");
  co_await Wait{2.0};
  for (GameObject* outside : {FireTruck, UICanvas, CrashdPlane, Level4Obj}) show(outside, false);
  // The cabin fires use the same bar as the outside ones, so it has to start again from empty.
  emptyBar(FrontBar);
  matchScreenWidth(Canvas);
  // The second bound keeps a shorter list in range: two entries hide both, five hide entries 0 to
  // 2 and leave the rest to Scene_Complete.
  for (size_t i = 0; i < 3 && i < OffObj.size(); ++i) show(OffObj[i], false);
  show(AirPlaneInside, true);
  restartPreset(FadeObj, "FadeOut");
  co_await Wait{1.0};
}

void Level4Code::Scene_Complete() {
  for (GameObject* object : OffObj) show(object, false);
  retireTool(Pipe2, {-2600, 300, 0});
  if (BackBar) Tweens::localMove(BackBar->transform(), {-1600, 300, 0}, 0.5f).setEase(Ease::Linear);
  startRoutine(Delay3());
}

Routine Level4Code::Delay3() {
  co_await Wait{0.5};
  restartPreset(FadeObj, "FadeIn");
  co_await Wait{2.0};
  // The first pair of figures gives way to the second while the view is covered; only the second
  // pair walks.
  show(BoyChar1, false);
  show(GirlChar1, false);
  show(BoyChar2, true);
  show(GirlChar2, true);
  restartPreset(FadeObj, "FadeOut");
  co_await Wait{1.0};
  // The boy starts only when the girl's fade has ended, and allOut waits for his.
  walkOut(GirlChar2, [this] { walkOut(BoyChar2, [this] { allOut(); }); });
}

// Moving and shrinking run side by side for half a second, then the picture fades for one, so
// `next` comes after 1.5 seconds. A missing passenger or picture calls `next` at once, which keeps
// the chain going to allOut.
void Level4Code::walkOut(GameObject* passenger, std::function<void()> next) {
  if (!passenger) return next();
  Tweens::localMove(passenger->transform(), {5, 60, 0}, 0.5f).setEase(Ease::Linear);
  // `next` is moved into the callback because the tween ends long after this call has returned.
  Tweens::scale(passenger->transform(), {0.2f, 0.2f, 0.2f}, 0.5f)
      .setEase(Ease::Linear)
      .onComplete([passenger, next = std::move(next)] {
        auto* image = passenger->getComponent<Image>();
        if (!image) return next();
        Tweens::fade(*image, 0, 1).setEase(Ease::OutBack).onComplete(next);
      });
}

void Level4Code::allOut() {
  Log::error("mission", "Done G Done");
  if (LevelParticle) LevelParticle->play();
  SoundManager::stop(Channel::Loop);
  SoundManager::stop(Channel::OtherLoop1);
  DoneSceneMethod();
}

void Level4Code::DoneSceneMethod() { slideInNext(); }
