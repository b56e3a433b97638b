/*
 * Repeats one cycle for three houses, moved on by contact rules, fire rules and tween callbacks. A
 * stop point parks the truck, the truck's door brings the bar, the last fire of a house brings the
 * lever, and each person who touches the extended ladder starts a climb that ends in climbEnded.
 * StopCount holds the houses put out and CharacterSaveCount the people taken at the current one;
 * climbEnded reads both to choose between waiting, the next house and the end. Controls are hidden
 * when a stage begins and come back in the callbacks that end it.
 */
#include "missions/Level7Code.h"

#include <algorithm>

#include "frame/CarMovementScript.h"
#include "frame/ObjectMovement.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

using namespace engine;

Level7Code* Level7Code::Instance = nullptr;

RESCUE_CLASS(Level7Code) {
  c.base<MissionWithHints>();
  // kPeopleHint is the highest index used, 3, so four entries are needed.
  c.atLeast("HandIndications", 4);  // the hint hands this mission shows
  RESCUE_SELF(Instance);
  RESCUE_FIELD(StopCount);
  RESCUE_FIELD(LadderCount);
  RESCUE_FIELD(CharacterSaveCount);
  RESCUE_FIELD(Level7Obj);
  RESCUE_FIELD(UI_CanvasObj);
  RESCUE_FIELD(FireTruck);
  RESCUE_FIELD(FireTruckAnim);
  RESCUE_FIELD(StopPointObj);
  RESCUE_FIELD(FireTruckDoor);
  RESCUE_FIELD(BackBar);
  RESCUE_FIELD(FrontBar);
  RESCUE_FIELD(MaleCharacter1);
  RESCUE_FIELD(FemaleCharacter1);
  RESCUE_FIELD(LadderController);
  RESCUE_FIELD(LadderBase);
  RESCUE_FIELD(LadderPart);
  RESCUE_FIELD(LadderHandler);
  RESCUE_FIELD(HouseFireObj1).atLeast(1);
  RESCUE_FIELD(HouseFireObj2).atLeast(1);
  RESCUE_FIELD(HouseFireObj3).atLeast(1);
  RESCUE_FIELD(HouseCharaObj1);
  RESCUE_FIELD(HouseCharaObj2);
  RESCUE_FIELD(HouseCharaObj3);
  RESCUE_FIELD(CloseObj1);
  RESCUE_FIELD(CloseOj2);
  RESCUE_FIELD(stop);
  RESCUE_FIELD(WaterParticle);
  RESCUE_FIELD(particleSystem);
  RESCUE_FIELD(particleSystemTransform);
  RESCUE_METHOD(Door_Method);
  RESCUE_METHOD(LadderController_Method);
  RESCUE_METHOD(Method1);
  RESCUE_METHOD(Method2);
  RESCUE_METHOD(House_FireDone);
  RESCUE_METHOD(LadderSetBack);
  RESCUE_METHOD(DoneSceneMethod);
  RESCUE_PROPERTY(completed);
}

namespace {
/// Hint hand that shows a person's drag onto the raised ladder.
constexpr int kPeopleHint = 3;

// With no object `then` is not called either, so a chain that hangs on it ends here.
void rotateTo(GameObject* object, Vec3 euler, std::function<void()> then) {
  if (!object) return;
  Tweens::rotate(object->transform(), euler, 0.5f).setEase(Ease::Linear).onComplete(std::move(then));
}
}  // namespace

void Level7Code::start() {
  SoundManager::effect(&SoundManager::buttonClick);
  SoundManager::play(Channel::OtherLoop1, &SoundManager::FireSound);
  Method1();
}

// Clearing the flag makes this a single action: climbEnded sets it, one frame hides the objects,
// and later frames return at the first line.
void Level7Code::update() {
  if (!stop) return;
  show(CloseObj1, false);
  show(CloseOj2, false);
  stop = false;
}

void Level7Code::Method1() {
  SoundManager::play(Channel::OtherLoop2, &SoundManager::FireFighterCarHornSound);
  // The pan takes 13 seconds and the drive 4, so the controls and the stop point appear after 17.
  moveTo(Level7Obj, {2387, 0, 0}, 13, [this] {
    if (CarMovementScript* car = CarMovementScript::instance)
      spinTyres({car->Tire1, car->Tire2, car->Tire3}, true);
    moveTo(FireTruck, {-53, -268, 0}, 4, [this] {
      if (CarMovementScript* car = CarMovementScript::instance) car->TireMovementPause();
      show(UI_CanvasObj, true);
      show(StopPointObj, true);
    });
  });
}

// The name of the person touched picks the figure that climbs: Character1 gives MaleCharacter1,
// Character2 gives FemaleCharacter1. The lambdas capture `this`, so the figure is read at the
// contact and not when the rules are built.
std::vector<MissionScript::ContactRule> Level7Code::contactRules() {
  return {{.otherTag = "StopPoint",
           .step = [this](GameObject&, GameObject& point) { reachHouse(point); },
           .ownName = "StopColliderObj"},
          {.step = [this](GameObject& ladder,
                          GameObject& person) { personOnLadder(ladder, person, MaleCharacter1); },
           .ownName = "LadderCollider",
           .otherName = "Character1"},
          {.step = [this](GameObject& ladder,
                          GameObject& person) { personOnLadder(ladder, person, FemaleCharacter1); },
           .ownName = "LadderCollider",
           .otherName = "Character2"}};
}

void Level7Code::reachHouse(GameObject& stopPoint) {
  // Hidden first, so that the same stop point is not reached twice.
  show(&stopPoint, false);
  showHint(0, true);
  setClickable(FireTruckDoor, true);
  // StopCount 0 to 2 means that a house is still to be done and the truck parks; at 3 only the log
  // line is written.
  if (StopCount < 3)
    Method2();
  else
    Log::info("Why");
}

// Both direction flags are cleared, so a button still held down does not keep the truck moving.
// The tyres belong to another script and are paused on their own.
void Level7Code::stopDriving() {
  if (ObjectMovement* drive = ObjectMovement::Instance) drive->Left = drive->Right = false;
  if (CarMovementScript* car = CarMovementScript::instance) car->TireMovementPause();
}

void Level7Code::setDriveRange(float minX, float maxX) {
  if (ObjectMovement* drive = ObjectMovement::Instance) {
    drive->minX = minX;
    drive->maxX = maxX;
  }
}

// Opened at the end of the lever's second stage and closed by LadderSetBack before any part moves.
void Level7Code::setLadderOpen(bool open) {
  // The moving ladder sweeps past the windows: it takes people only once it is fully out.
  if (auto* top = LadderPart ? LadderPart->getComponentInChildren<BoxCollider>(true) : nullptr)
    top->setEnabled(open);
}

// Method2 turns the animator off on parking, and LadderSetBack turns it on again once the ladder
// is folded.
void Level7Code::setIdle(bool idle) {
  if (auto* animator = FireTruckAnim ? FireTruckAnim->getComponent<Animator>() : nullptr)
    animator->setEnabled(idle);
}

void Level7Code::Method2() {
  stopDriving();
  setIdle(false);
  setClickable(FireTruckDoor, true);
  show(UI_CanvasObj, false);
}

void Level7Code::Door_Method() {
  // The door opens once a house: its button comes back at the next house, so a tap on
  // the closed door between houses repeats nothing.
  openDoor({.door = FireTruckDoor,
            .bar = BackBar,
            .barTo = {600, 300, 0},
            .hintHidden = 0,
            .hintShown = 1,
            .onceButton = FireTruckDoor});
}

std::vector<MissionScript::FireRule> Level7Code::fireRules() {
  std::vector<FireRule> rules;
  struct House {
    const char* fireTag;
    std::vector<GameObject*>* fires;
    std::vector<GameObject*>* people;
  };
  // The houses differ only in tag, fires and people. The table holds pointers to the member lists,
  // so the rules refer to the lists themselves and not to copies.
  for (House house :
       {House{"Fire1", &HouseFireObj1, &HouseCharaObj1}, House{"Fire2", &HouseFireObj2, &HouseCharaObj2},
        House{"Fire3", &HouseFireObj3, &HouseCharaObj3}})
    rules.push_back({.fireTag = house.fireTag,
                     .water = &WaterParticle,
                     .barFill = &FrontBar,
                     .barFactor = 0.2f,
                     .shrinkPerSecond = 0.2f,
                     .outAtScale = 0.1f,
                     .group = house.fires,
                     .whenOut = {Channel::Effect, &SoundManager::CorrectThingHappenSound},
                     .whenAllOut = [this, people = house.people] {
                       // Set before House_FireDone brings the lever, so personOnLadder already
                       // checks against this house when the ladder can take someone.
                       m_rescuedHouse = people;
                       House_FireDone();
                     }});
  return rules;
}

void Level7Code::House_FireDone() {
  SoundManager::play(Channel::OtherLoop1, &SoundManager::CoolSound);
  // The range is chosen from the count before it goes up: the first house finds 0 and gets
  // 734.1443 to 1259.816, the second finds 1 and gets -501 to 66, the third leaves the range as it
  // was.
  if (StopCount == 0)
    setDriveRange(734.1443f, 1259.816f);
  else if (StopCount == 1)
    setDriveRange(-501, 66);
  // The cap keeps the count at 3, the value climbEnded compares with.
  if (StopCount < 3) ++StopCount;
  // The bar slides away first and is emptied afterwards, ready for the next house; the lever
  // appears after both half seconds.
  moveTo(BackBar, {3600, 300, 0}, 0.5f, [this] {
    auto* fill = FrontBar ? FrontBar->getComponent<Image>() : nullptr;
    // The lever and the buttons wait for the fill tween, so FrontBar needs an Image for the cycle
    // to go on.
    if (!fill) return;
    Tweens::fill(*fill, 0, 0.5f).setEase(Ease::Linear).onComplete([this] {
      show(UI_CanvasObj, true);
      show(LadderController, true);
      showHint(2, true);
    });
  });
}

// The stage changes in the callbacks, when the movement is over. From 0 the base turns to 90
// degrees and the count becomes 1; from 1 the ladder slides out and the count returns to 0 for the
// next house.
void Level7Code::LadderController_Method() {
  showHint(2, false);
  SoundManager::effect(&SoundManager::ClickSound);
  if (LadderCount == 0) {
    SoundManager::effect(&SoundManager::LadderUpSound);
    moveTo(LadderHandler, {110, 8, 0}, 0.5f, [this] {
      rotateTo(LadderBase, {0, 0, 90}, [this] { LadderCount = 1; });
    });
  } else if (LadderCount == 1) {
    moveTo(LadderHandler, {110, 42, 0}, 0.5f, [this] {
      moveTo(LadderPart, {-490, 83, 0}, 0.5f, [this] {
        LadderCount = 0;
        // The handle stays locked while the ladder is out, and LadderSetBack unlocks it.
        setClickable(LadderHandler, false);
        setLadderOpen(true);
        showHint(kPeopleHint, true);
      });
    });
  }
}

void Level7Code::personOnLadder(const GameObject& ladder, GameObject& person, GameObject* climber) {
  // A person is taken off the window once: the first contact hides it and takes its trigger.
  if (!person.activeInHierarchy()) return;
  // Someone waving from the next house, dragged over from the screen's edge, waits for the truck there.
  if (m_rescuedHouse && std::ranges::find(*m_rescuedHouse, &person) == m_rescuedHouse->end()) return;
  const Vec3 ladderAt = ladder.transform().position();
  // The touch point is worked out before the person is hidden and loses the trigger. It is the
  // spot of the person's box nearest to the ladder, or the ladder's own position when there is no
  // box.
  const auto* box = person.getComponent<BoxCollider>();
  const Vec2 touch =
      box ? box->worldBox().closestPoint({ladderAt.x, ladderAt.y}) : Vec2{ladderAt.x, ladderAt.y};
  show(&person, false);
  removeTrigger(&person);
  LadderCharacterMethod(climber);
  if (particleSystemTransform) {
    // Only x and y follow the touch; the effect keeps its own depth.
    Vec3 at = particleSystemTransform->transform().position();
    particleSystemTransform->transform().setPosition({touch.x, touch.y, at.z});
  }
  if (particleSystem) particleSystem->play();
  SoundManager::effect(&SoundManager::CoolSound);
}

void Level7Code::LadderCharacterMethod(GameObject* LadderCharacrter) {
  // Counted when the climb starts, not when it ends, so two people taken in quick succession are
  // both counted before the first climbEnded.
  ++CharacterSaveCount;
  showHint(kPeopleHint, false);
  show(UI_CanvasObj, false);
  stopDriving();
  if (!LadderCharacrter) return;
  show(LadderCharacrter, true);
  // Five seconds down, 1.5 off to the side, then a hidden half second back to the top, because the
  // same figure serves the next house. climbEnded therefore comes 7 seconds after the contact.
  moveTo(LadderCharacrter, {-20, -235, 0}, 5, [this, LadderCharacrter] {
    moveTo(LadderCharacrter, {1850, -235, 0}, 1.5f, [this, LadderCharacrter] {
      show(LadderCharacrter, false);
      moveTo(LadderCharacrter, {-20, 180, 0}, 0.5f, [this] { climbEnded(); });
    });
  });
}

void Level7Code::climbEnded() {
  // Both climbs of the last house may end after the second person landed: the mission completes once,
  // and nothing brings the controls back afterwards.
  if (m_completed) return;
  if (CharacterSaveCount == 2 && StopCount == 3) {
    // Set before LadderSetBack, whose last callback reads it to keep the drive buttons hidden.
    m_completed = true;
    LadderSetBack();
    show(UI_CanvasObj, false);
    show(CloseObj1, false);
    show(CloseOj2, false);
    stop = true;
    DoneSceneMethod();
  } else if (CharacterSaveCount == 2) {
    // The second person of an earlier house starts the count afresh and widens the range, so that
    // the truck can drive on.
    CharacterSaveCount = 0;
    setDriveRange(-2387, 2387);
    LadderSetBack();
    Log::info("Next House");
  } else {
    Log::info("Next House");
    // One person is still at the window: the buttons come back and the ladder stays out.
    show(UI_CanvasObj, true);
  }
}

// Undoes the raising in turn: handle, ladder part, then base, half a second each. The truck's door
// moves back during the first step, and the drive buttons wait for the last.
void Level7Code::LadderSetBack() {
  SoundManager::effect(&SoundManager::LadderDownSound);
  setLadderOpen(false);
  setClickable(LadderHandler, true);
  show(LadderController, false);
  moveTo(FireTruckDoor, {-32, -25, 0}, 0.5f);
  moveTo(LadderHandler, {110, -20, 0}, 0.5f, [this] {
    moveTo(LadderPart, {-135.5f, 80, 0}, 0.5f, [this] {
      rotateTo(LadderBase, {0, 0, 0}, [this] {
        // A finished mission keeps its drive buttons hidden.
        if (!m_completed) show(UI_CanvasObj, true);
        setIdle(true);
      });
    });
  });
}

void Level7Code::DoneSceneMethod() {
  SoundManager::stop(Channel::Loop);
  SoundManager::stop(Channel::OtherLoop1);
  SoundManager::effect(&SoundManager::LevelCompleteSound2);
  if (LevelParticle) LevelParticle->play();
  show(UI_CanvasObj, false);
  Log::info("Scene Fire Done House");
  show(CloseObj1, false);
  show(CloseOj2, false);
  slideInNext();
}
