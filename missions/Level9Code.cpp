#include "missions/Level9Code.h"

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/tween/PresetAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace engine;

Level9Code* Level9Code::Instance = nullptr;

RESCUE_CLASS(Level9Code) {
  c.base<MissionWithHints>();
  c.atLeast("HandIndications", 2);  // the hint hands this mission shows
  RESCUE_SELF(Instance);
  RESCUE_FIELD(Level9Obj);
  RESCUE_FIELD(Helicopter);
  RESCUE_FIELD(Ladder);
  RESCUE_FIELD(HelicopterDoor);
  RESCUE_FIELD(Character1);
  RESCUE_FIELD(Character2);
  RESCUE_FIELD(Character3);
  RESCUE_FIELD(Character4);
  RESCUE_FIELD(BreakHelicopterObj);
  RESCUE_FIELD(FadeObj);
  RESCUE_FIELD(helicopterAnim);
  RESCUE_FIELD(Fan);
  RESCUE_FIELD(FireTruckObj);
  RESCUE_FIELD(UI_CanvasObj);
  RESCUE_FIELD(Door);
  RESCUE_FIELD(BackBarObj);
  RESCUE_FIELD(FrontBarObj);
  RESCUE_FIELD(FireObj).atLeast(1);
  RESCUE_FIELD(FireTruckDoor);
  RESCUE_FIELD(WaterParticle);
  RESCUE_METHOD(Helicopter_LandingMethod);
  RESCUE_METHOD(NextTurn);
  RESCUE_METHOD(HeliCopterBreak_Method);
  RESCUE_METHOD(Call_FireTuck_Method);
  RESCUE_METHOD(Door_Method);
  RESCUE_METHOD(DoneSceneMethod);
}

namespace {
// Local position where both climbing figures end before they are hidden and their walking
// counterparts take over.
constexpr Vec3 kOffTheLadder{136, -406, 0};
constexpr float kStep = 2;  // seconds of each passenger's climb and walk
}  // namespace

void Level9Code::start() {
  SoundManager::play(Channel::OtherLoop2, &SoundManager::HelicopterFlyingSound);
  Helicopter_LandingMethod();
}

// Three legs run one after another: 4 s for the helicopter, 10 s for the scene scrolling under it
// and 4 s for the helicopter again, so NextTurn starts about 18 s into the level.
void Level9Code::Helicopter_LandingMethod() {
  moveTo(Helicopter, {-293, 284, 0}, 4, [this] {
    moveTo(Level9Obj, {-2620, 0, 0}, 10, [this] {
      moveTo(Helicopter, {435, 284, 0}, 4, [this] { startRoutine(NextTurn()); });
    });
  });
}

// Animates the fill of the ladder's image, so the ladder seems to unroll (0.7) or roll up (0).
// Without a Ladder or its Image, `then` never runs and the sequence ends here.
void Level9Code::ladderTo(float fill, float seconds, std::function<void()> then) {
  auto* image = Ladder ? Ladder->getComponent<Image>() : nullptr;
  if (!image) return;
  Tweens::fill(*image, fill, seconds).setEase(Ease::Linear).onComplete(std::move(then));
}

Routine Level9Code::NextTurn() {
  co_await Wait{1};
  show(HelicopterDoor, true);
  co_await Wait{0.5};
  ladderTo(0.7f, 3, [this] { passengersDown(); });
}

// Each passenger is a pair of objects: Character1 climbs and Character3 walks, then Character2
// climbs and Character4 walks. The four moves take 2 s each, so the ladder starts rolling up after
// 8 s and the crash routine starts 3 s later.
void Level9Code::passengersDown() {
  SoundManager::effect(&SoundManager::LadderDownSound);
  show(Character1, true);
  moveTo(Character1, kOffTheLadder, kStep, [this] {
    show(Character1, false);
    show(Character3, true);
    moveTo(Character3, {-270, -260, 0}, kStep, [this] {
      show(Character2, true);
      moveTo(Character2, kOffTheLadder, kStep, [this] {
        show(Character2, false);
        show(Character4, true);
        moveTo(Character4, {-370, -260, 0}, kStep, [this] {
          SoundManager::effect(&SoundManager::LadderUpSound);
          ladderTo(0, 3, [this] {
            show(HelicopterDoor, false);
            // From now on the two passengers stand in the scene and scroll with it.
            for (GameObject* walker : {Character3, Character4})
              if (walker) walker->setParent(Level9Obj, true);
            startRoutine(HeliCopterBreak_Method());
          });
        });
      });
    });
  });
}

// Nothing here waits for a tween; the pauses set the timing. The 0.5 s drop ends well within the 2
// s wait, and the wreck replaces the helicopter 3 s after "FadeIn" starts and just before
// "FadeOut", so the two presets bracket the swap.
Routine Level9Code::HeliCopterBreak_Method() {
  co_await Wait{1};
  SoundManager::effect(&SoundManager::PlaneCrashSound1);
  moveTo(Helicopter, {435, -142, 0}, 0.5f);
  SoundManager::play(Channel::OtherLoop1, &SoundManager::FireSound);
  if (auto* animator = helicopterAnim ? helicopterAnim->getComponent<Animator>() : nullptr)
    animator->setEnabled(false);
  if (Fan) PresetAnimation::pauseAll(*Fan);
  co_await Wait{2};
  restartPreset(FadeObj, "FadeIn");
  co_await Wait{3};
  show(Helicopter, false);
  show(BreakHelicopterObj, true);
  restartPreset(FadeObj, "FadeOut");
}

void Level9Code::Call_FireTuck_Method() {
  if (m_truckCalled) return;
  // Set before the 10 s scroll starts, so a second press during it cannot start another scroll or
  // show the truck again.
  m_truckCalled = true;
  if (auto* call = BreakHelicopterObj ? BreakHelicopterObj->getComponentInChildren<Button>() : nullptr)
    show(&call->gameObject(), false);
  // The scene stands at x -2620 after the landing, so this travels 5240 units. The canvas and the
  // truck appear only when it has arrived.
  moveTo(Level9Obj, {2620, 0, 0}, 10, [this] {
    show(UI_CanvasObj, true);
    show(FireTruckObj, true);
    SoundManager::play(Channel::OtherLoop2, &SoundManager::FireFighterCarHornSound);
  });
}

// The truck's arrival shows hint 0 and enables the button on FireTruckDoor. The row keeps the
// field's address because it is built in awake() and read at the contact.
std::vector<MissionScript::StopPointRule> Level9Code::stopPoints() {
  return {{.ownName = "StopPointCol",
           .otherName = "FireTruck",
           .logLine = "DRag",
           .hint = 0,
           .doorButton = &FireTruckDoor}};
}

// Hides hint 0, which the stop point showed, and brings up hint 1 along with the bar that the
// water then fills.
void Level9Code::Door_Method() {
  openDoor({.door = Door,
            .bar = BackBarObj,
            .barTo = {-662, 400, 0},
            .hintHidden = 0,
            .hintShown = 1,
            .onceButton = FireTruckDoor});
}

// A fire with local scale x of 1 loses 0.5 per second and goes out at 0.1, after about 1.8 s of
// contact. Because `water` is set, the contact itself starts and stops the emitter. Putting out a
// fire removes it from FireObj, and the completion runs when that list becomes empty.
std::vector<MissionScript::FireRule> Level9Code::fireRules() {
  return {{.fireTag = "Fire",
           .water = &WaterParticle,
           .barFill = &FrontBarObj,
           .barFactor = 0.5f,
           .shrinkPerSecond = 0.5f,
           .outAtScale = 0.1f,
           .group = &FireObj,
           .whenOut = {Channel::Effect, &SoundManager::CoolSound},
           .whenAllOut = [this] {
             Log::info(" Half___Level__Complete ");
             DoneSceneMethod();
           }}};
}

void Level9Code::DoneSceneMethod() {
  show(UI_CanvasObj, false);
  if (LevelParticle) LevelParticle->play();
  // Loop carries the water's sound and OtherLoop1 the burning that began with the crash.
  SoundManager::stop(Channel::Loop);
  SoundManager::stop(Channel::OtherLoop1);
  SoundManager::effect(&SoundManager::LevelCompleteSound2);
  slideInNext();
}
