/*
 * Runs a sea rescue from the boat's arrival, through picking two people out of the water and
 * seating them, to the fire and the boat's departure. The contact and fire rows handed to the base
 * class lead into pickUp, seat and Level_CompleteMethod. A pick-up stores what it is about to
 * change in m_carried; seat drops that record, while letGo uses it to put things back. m_heldTools
 * tells which people may be taken aboard. Once CharacterList runs empty the water button comes,
 * and once the fires are out the finale ends in DoneSceneMethod.
 */
#include "missions/ShipRescueMission.h"

#include <algorithm>

#include "frame/GameManager.h"
#include "frame/LandingSparkle.h"
#include "garage/GrageToolDrag.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/Tweens.h"

using namespace engine;

RESCUE_CLASS(ShipRescueMission) {
  c.base<MissionWithHints>();
  c.atLeast("HandIndications", 3);  // the hint hands this mission shows
  RESCUE_FIELD(BoyChar1);
  RESCUE_FIELD(GirlChar1);
  RESCUE_FIELD(BoyChar2);
  RESCUE_FIELD(GirlChar2);
  RESCUE_FIELD(BoyChar4);
  RESCUE_FIELD(GirlChar4);
  RESCUE_FIELD(RescueBoyCharacter1);
  RESCUE_FIELD(RescueGirlCharacter1);
  RESCUE_FIELD(UICanvasobj);
  RESCUE_FIELD(RescueBoatObj);
  RESCUE_FIELD(ShipCollisionObj1);
  RESCUE_FIELD(ShipCollisionObj2);
  RESCUE_FIELD(WaterBtn);
  RESCUE_FIELD(WaterColliderObj);
  RESCUE_FIELD(BackBar);
  RESCUE_FIELD(FrontBar);
  RESCUE_FIELD(CharacterCollisionObj);
  RESCUE_FIELD(CharacterList);
  RESCUE_FIELD(FireObj).atLeast(1);
  RESCUE_FIELD(WaterParticle);
  RESCUE_FIELD(particleSystem);
  RESCUE_FIELD(particleSystemTransform);
  RESCUE_METHOD(Delay1);
  RESCUE_METHOD(StopFireMethod);
  RESCUE_METHOD(WaterOn_Method);
  RESCUE_METHOD(WaterOFF_Method);
  RESCUE_METHOD(Level_CompleteMethod);
  RESCUE_METHOD(DoneSceneMethod);
}

namespace {
// Scales x, y and z alike; the water button goes to 0.6 while pressed and to 0.7 on release.
void scaleTo(GameObject* object, float scale, float seconds) {
  if (object) Tweens::scale(object->transform(), {scale, scale, scale}, seconds).setEase(Ease::Linear);
}
}  // namespace

void ShipRescueMission::start() {
  // Read before opening() runs, because the later steps take their durations and sounds from
  // m_rescue; with its defaults the slides would last zero seconds.
  m_rescue = shipRescue();
  // Any other choice (a scene started on its own) leaves the wheel to nobody shown.
  const int rescuer = GameManager::Instance()->CharacterSelection;
  show(RescueBoyCharacter1, rescuer == 1);
  show(RescueGirlCharacter1, rescuer == 2);
  opening();
}

Routine ShipRescueMission::Delay1() {
  co_await Wait{1.0};
  // The moves are chained through their completion steps: the boat starts once the pan has ended,
  // and the controls show once the boat is in place.
  moveTo(seaScene(), {719.62f, 540, 0}, m_rescue.panSeconds, [this] {
    moveTo(RescueBoatObj, {0, -100, 0}, m_rescue.boatSeconds, [this] {
      show(UICanvasobj, true);
      SoundManager::effect(&SoundManager::WoohSound);
    });
  });
}

std::vector<MissionScript::StopPointRule> ShipRescueMission::stopPoints() {
  // The row names no door button and no further step, so the arrival does no more than log its
  // line and handle hint 0.
  return {{.ownName = "StopPointCol", .otherName = "Obj3", .logLine = "DRag", .hint = 0}};
}

std::vector<MissionScript::FireRule> ShipRescueMission::fireRules() {
  // A fire loses 0.2 of its scale per second of contact and is out at 0.1, so one that starts at
  // scale 1 needs (1 - 0.1) / 0.2 = 4.5 seconds of water. The bar gains Value times 0.2 per second
  // meanwhile.
  return {{.fireTag = "Fire1",
           .stepLog = "Firing",
           .water = nullptr,  // the water button runs the water
           .barFill = &FrontBar,
           .barFactor = 0.2f,
           .shrinkPerSecond = 0.2f,
           .outAtScale = 0.1f,
           .group = &FireObj,
           .whenOut = {Channel::Effect, &SoundManager::CorrectThingHappenSound},
           .whenAllOut = [this] {
             Log::info("Level Complete ");
             Level_CompleteMethod();
           }}};
}

std::vector<MissionScript::ContactRule> ShipRescueMission::contactRules() {
  // Person keeps the addresses of the fields, so the steps below can copy it and still see the
  // objects the fields hold when a contact comes.
  const Person boy{&BoyChar1, &BoyChar2, &BoyChar4, &ShipCollisionObj1};
  const Person girl{&GirlChar1, &GirlChar2, &GirlChar4, &ShipCollisionObj2};
  auto pickUpOf = [this](Person person) {
    return [this, person](GameObject& own, GameObject& other) { pickUp(person, own, other); };
  };
  auto seatOf = [this](Person person) {
    return [this, person](GameObject& own, GameObject& other) { seat(person, own, other); };
  };
  // In the pick-up rows the handler's own object is known by tag and the person by name. In the
  // seat rows the handler sits on the carried person, which is why equipCarried has to run before
  // a seat can be reached.
  return {{.ownTag = "CollisionObj", .step = pickUpOf(boy), .otherName = "BoyCharacter1"},
          {.ownTag = "CollisionObj", .step = pickUpOf(girl), .otherName = "GirlCharacter1"},
          {.step = seatOf(boy), .ownName = "BoyCharacter2", .otherName = "DropObj1"},
          {.step = seatOf(girl), .ownName = "GirlCharacter2", .otherName = "DropObj2"}};
}

void ShipRescueMission::rescueStep(GameObject& own, GameObject& other) {
  // The burst needs the trigger it is placed on, so it comes before the trigger goes.
  LandingSparkle::play(particleSystem, particleSystemTransform, other, own.transform().position());
  removeTrigger(&other);
  // Both pick-ups and seatings erase their other object here, so the list counts the contacts
  // still to come: with two people and two seats in it, four contacts empty it. An object that is
  // not in the list changes nothing.
  std::erase(CharacterList, &other);
  SoundManager::effect(&SoundManager::CorrectThingHappenSound);
}

void ShipRescueMission::pickUp(const Person& person, GameObject& own, GameObject& inWater) {
  // One drifting by (a boat coming in under a person left on its way) stays in the water.
  if (!held(inWater)) return;
  // The record must be made before the lines below, which change the very states it reads: the
  // hint, the outline, the pick-up object, the trigger and the list entry.
  PickedUp* picked = remember(person, inWater);
  showHint(1, true);
  show(*person.inWater, false);
  show(*person.carried, true);
  if (*person.carried) {
    Component& handler = equipCarried(**person.carried);
    // picked points into m_carried and holds only until that vector next changes, so it is used at
    // once. It stays null on a repeated report, where the first record is the one to keep.
    if (picked) picked->handler = &handler;
  }
  show(*person.seatOutline, true);
  show(CharacterCollisionObj, false);
  rescueStep(own, inWater);
}

ShipRescueMission::PickedUp* ShipRescueMission::remember(const Person& person, GameObject& inWater) {
  auto carriedNow = [&](const PickedUp& p) { return p.person.carried == person.carried; };
  if (std::any_of(m_carried.begin(), m_carried.end(), carriedNow)) return nullptr;  // a stray second report
  const auto* box = inWater.getComponent<BoxCollider>();
  // The index is kept so that letGo can put the person back at the same place in the list; when
  // the person is not listed, inList stops any insertion.
  auto inList = std::find(CharacterList.begin(), CharacterList.end(), &inWater);
  m_carried.push_back(
      {.person = person,
       .handler = nullptr,
       .listIndex =
           inList == CharacterList.end() ? CharacterList.size() : size_t(inList - CharacterList.begin()),
       .inList = inList != CharacterList.end(),
       .trigger = box != nullptr,
       .triggerSize = box ? box->size : Vec2{},
       .triggerOffset = box ? box->offset : Vec2{},
       .outlineShown = *person.seatOutline && (*person.seatOutline)->activeSelf(),
       .hintShown = HandIndications.size() > 1 && HandIndications[1] && HandIndications[1]->activeSelf(),
       .pickUpShown = CharacterCollisionObj && CharacterCollisionObj->activeSelf()});
  return &m_carried.back();
}

void ShipRescueMission::toolPressed(GrageToolDrag& tool) { m_heldTools.push_back(&tool); }

// The tool leaves m_heldTools before letGo gives the person a trigger again, so held() already
// refuses a contact on the way back. Only a carried figure that is showing and hangs under this
// tool is let go.
void ShipRescueMission::toolReleased(GrageToolDrag& tool) {
  std::erase(m_heldTools, &tool);
  // Copied: letting go changes the list.
  for (const PickedUp& picked : std::vector<PickedUp>(m_carried)) {
    GameObject* carried = *picked.person.carried;
    if (carried && carried->activeSelf() && carried->getComponentInParent<GrageToolDrag>() == &tool)
      letGo(picked);
  }
}

bool ShipRescueMission::held(const GameObject& inWater) const {
  const auto* tool = inWater.getComponentInParent<GrageToolDrag>();
  return !tool || std::find(m_heldTools.begin(), m_heldTools.end(), tool) != m_heldTools.end();
}

void ShipRescueMission::letGo(const PickedUp& picked) {
  // This erases the record itself, so picked must not refer into m_carried; toolReleased passes an
  // element of its copy.
  std::erase_if(m_carried, [&](const PickedUp& p) { return p.person.carried == picked.person.carried; });
  GameObject* inWater = *picked.person.inWater;
  GameObject* carried = *picked.person.carried;
  show(carried, false);
  // The next pick-up calls equipCarried again, so the handler given for this one goes now.
  if (carried && picked.handler) carried->destroyComponent(picked.handler);
  show(inWater, true);
  // The tool takes the person back to where it was pressed; not being held, it meets nobody on the way.
  if (inWater && picked.trigger && !inWater->getComponent<BoxCollider>()) {
    auto* box = inWater->addComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = picked.triggerSize;
    box->offset = picked.triggerOffset;
  }
  // The list may have shrunk since the pick-up, so the index is capped: index 2 in a list now
  // holding one entry inserts at 1, its end.
  if (inWater && picked.inList &&
      std::find(CharacterList.begin(), CharacterList.end(), inWater) == CharacterList.end())
    CharacterList.insert(CharacterList.begin() + std::min(picked.listIndex, CharacterList.size()), inWater);
  show(*picked.person.seatOutline, picked.outlineShown);
  showHint(1, picked.hintShown);
  show(CharacterCollisionObj, picked.pickUpShown);
}

void ShipRescueMission::seat(const Person& person, GameObject& own, GameObject& place) {
  // With the record gone, releasing the tool afterwards no longer undoes the seating.
  std::erase_if(m_carried, [&](const PickedUp& p) { return p.person.carried == person.carried; });
  showHint(1, false);
  show(CharacterCollisionObj, true);
  show(*person.carried, false);
  show(*person.seated, true);
  show(*person.seatOutline, false);
  rescueStep(own, place);
  // A person let go has been put back in the list, so the fire stage waits for that person too.
  if (CharacterList.empty()) {
    Log::info("Level Complete ");
    StopFireMethod();
  }
}

void ShipRescueMission::StopFireMethod() {
  showHint(2, true);
  show(WaterBtn, true);
  moveTo(BackBar, {m_rescue.barX, 300, 0}, 1);
  SoundManager::effect(m_rescue.barSound);
}

void ShipRescueMission::WaterOn_Method() {
  if (m_rescue.pressClick) SoundManager::effect(m_rescue.pressClick);
  SoundManager::play(Channel::Loop, &SoundManager::WaterShowerSound);
  if (WaterParticle) WaterParticle->play();
  showHint(2, false);
  scaleTo(WaterBtn, 0.6f, 0.5f);
  // This object is shown only between press and release. The fire row names no water emitter, so
  // this method and WaterOFF_Method run the stream themselves.
  show(WaterColliderObj, true);
}

void ShipRescueMission::WaterOFF_Method() {
  if (WaterParticle) WaterParticle->stop();
  SoundManager::stop(Channel::Loop);
  show(WaterColliderObj, false);
  scaleTo(WaterBtn, 0.7f, 0.5f);
}

void ShipRescueMission::Level_CompleteMethod() {
  if (m_rescue.finaleCheer) {
    if (LevelParticle) LevelParticle->play();
    SoundManager::effect(m_rescue.finaleCheer);
  }
  // The last fire goes out in the middle of a spray, so the loop and the stream are stopped here
  // instead of waiting for the button's release.
  SoundManager::stop(Channel::OtherLoop1);
  SoundManager::stop(Channel::Loop);
  show(UICanvasobj, false);
  if (WaterParticle) WaterParticle->stop();
  startRoutine(finale());
}

Routine ShipRescueMission::finale() {
  // A wait of zero is skipped, and the bar then starts to leave at once.
  if (m_rescue.finaleWait > 0) co_await Wait{m_rescue.finaleWait};
  moveTo(BackBar, {-2815, 300, 0}, m_rescue.barAwaySeconds, [this] {
    moveTo(RescueBoatObj, {9000, -100, 0}, m_rescue.boatAwaySeconds, [this] {
      Log::info("Done");
      DoneSceneMethod();
    });
  });
}

void ShipRescueMission::DoneSceneMethod() {
  SoundManager::effect(&SoundManager::LevelCompleteSound1);
  // Where a level sets finaleCheer, this burst has already played in Level_CompleteMethod and is
  // started a second time here.
  if (LevelParticle) LevelParticle->play();
  slideInNext();
}
