#include "missions/MissionScript.h"

#include <algorithm>

#include "frame/ButtonSlide.h"
#include "frame/GameManager.h"
#include "frame/LoadingMenuScene.h"
#include "frame/Missions.h"
#include "frame/SoundSetting.h"
#include "garage/GrageToolDrag.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/canvas/Canvas.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/PresetAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace engine;

RESCUE_CLASS(MissionScript) {
  RESCUE_FIELD(Settingpanel);
  RESCUE_FIELD(NextBtn).bound();
  RESCUE_FIELD(HandIndications);
  RESCUE_FIELD(TaskParticle);
  RESCUE_FIELD(LevelParticle);
  RESCUE_FIELD(Value);
  RESCUE_LEAVING_METHOD(GrageFunction);
  RESCUE_METHOD(wait1);
  RESCUE_METHOD(SettingPopUpOn);
  RESCUE_PROPERTY(unlockApplied);
}

// The rows come from virtual methods, so they are collected here and not in a constructor, where
// the level's overrides would not be reached yet.
void MissionScript::awake() {
  m_stopPoints = stopPoints();
  m_fireRules = fireRules();
  m_contactRules = contactRules();
}

void MissionScript::GrageFunction() {
  SoundManager::effect(nextClick());
  startRoutine(wait1());
}

// The work flags change at once, before the pause. The unlock comes after the scene change has
// been requested.
Routine MissionScript::wait1() {
  GameManager::Instance()->MakingWork = false;
  GameManager::Instance()->CleaningWork = true;
  co_await Wait{0.5};
  LoadingMenuScene::GoTo("FireTruckGrageScene");
  // Next stays on screen and can be pressed again while the loading screen
  // comes up; one completed mission still unlocks only one slot.
  if (unlocksOnReturn() && !m_unlockApplied) {
    m_unlockApplied = true;
    GameManager::UnlockNextLevel();
  }
}

bool MissionScript::unlocksOnReturn() const {
  SceneManager* scenes = SceneManager::current();
  std::string scene = scenes ? scenes->activeSceneName() : "";
  if (const Mission* mission = Missions::ofScene(scene)) return mission->unlocksNext;
  Log::write("missions",
             "scene \"" + scene + "\" is in no row of the mission table; its return unlocks a slot");
  return true;
}

void MissionScript::SettingPopUpOn() { SoundSetting::SettingPopUpOn(Settingpanel); }

// An index outside HandIndications or an empty slot is ignored, so a rule may name a hint that a
// level does not have.
void MissionScript::showHint(int index, bool shown) {
  if (index >= 0 && index < static_cast<int>(HandIndications.size()) && HandIndications[index])
    HandIndications[index]->setActive(shown);
}

void MissionScript::show(GameObject* object, bool shown) {
  if (object) object->setActive(shown);
}

void MissionScript::setClickable(GameObject* object, bool clickable) {
  if (auto* button = object ? object->getComponent<Button>() : nullptr) button->setEnabled(clickable);
}

void MissionScript::restartPreset(GameObject* object, const char* id) {
  if (object) PresetAnimation::restartById(*object, id);
}

// With no tool, `gone` is not called, so a step that hangs on it does not happen.
void MissionScript::retireTool(GameObject* tool, Vec3 to, std::function<void()> gone) {
  if (!tool) return;
  if (auto* drag = tool->getComponent<GrageToolDrag>()) tool->destroyComponent(drag);
  Tween& slide = Tweens::localMove(tool->transform(), to, 0.5f).setEase(Ease::Linear);
  if (gone) slide.onComplete(std::move(gone));
}

void MissionScript::emptyBar(GameObject* fill) {
  if (auto* bar = fill ? fill->getComponent<Image>() : nullptr) Tweens::fill(*bar, 0, 0.1f);
}

void MissionScript::matchScreenWidth(GameObject* canvas) {
  auto* layout = canvas ? canvas->getComponent<Canvas>() : nullptr;
  if (!layout) return;
  layout->screenMatchMode = Canvas::ScreenMatchMode::MatchWidthOrHeight;
  layout->setMatchWidthOrHeight(0);
}

// The stop points take at most one row, but every matching contact rule runs, in the order the
// level listed them.
void MissionScript::contactBegins(GameObject& own, GameObject& other) {
  stopPointContact(own, other);
  for (const ContactRule& rule : m_contactRules)
    if (rule.matches(own, other)) rule.step(own, other);
}

// An empty criterion accepts anything. A row with just ownTag "CollisionObj" and otherName
// "BoyCharacter1" ignores own.name and other.tag, and a row with no criteria would match every
// contact.
bool MissionScript::ContactRule::matches(const GameObject& own, const GameObject& other) const {
  auto is = [](const std::string& wanted, const std::string& actual) {
    return wanted.empty() || wanted == actual;
  };
  return is(ownTag, own.tag) && is(otherTag, other.tag) && is(ownName, own.name) && is(otherName, other.name);
}

void MissionScript::stopPointContact(GameObject& own, GameObject& other) {
  for (const StopPointRule& rule : m_stopPoints) {
    if (own.name != rule.ownName || other.name != rule.otherName) continue;
    Log::info(rule.logLine);
    // Switching off the stop point and removing the arriving object's box keep the same arrival
    // from being handled twice.
    own.setActive(false);
    removeTrigger(&other);
    showHint(rule.hint, true);
    // doorButton is the address of a level's field: null means the level has no door step, while a
    // field that is itself unset is skipped by setClickable.
    if (rule.doorButton) setClickable(*rule.doorButton, true);
    if (rule.then) rule.then();
    return;
  }
}

void MissionScript::openDoor(const DoorRule& rule) {
  SoundManager::effect(&SoundManager::OpenDoorSound);
  setClickable(rule.onceButton ? rule.onceButton : rule.door, false);
  showHint(rule.hintHidden, false);
  if (rule.door) Tweens::localMove(rule.door->transform(), kDoorOpen, 0.5f).setEase(Ease::Linear);
  if (rule.bar) Tweens::localMove(rule.bar->transform(), rule.barTo, 0.5f).setEase(Ease::Linear);
  showHint(rule.hintShown, true);
}

// The first row with the fire's tag wins. The pointer leads into m_fireRules, so that vector must
// not change while a contact is being handled.
const MissionScript::FireRule* MissionScript::ruleFor(const GameObject& fire) const {
  for (const FireRule& rule : m_fireRules)
    if (rule.fireTag == fire.tag) return &rule;
  return nullptr;
}

// One physics step of water on a fire. At 0.5 per second and a step of 0.02 s the scale drops by
// 0.01, so a fire of scale 1 needs about 90 steps to reach 0.1.
void MissionScript::waterContact(GameObject& fire, float stepTime) {
  const FireRule* rule = ruleFor(fire);
  // A fire that is out has lost its trigger; a contact reported in its last step changes nothing.
  if (!rule || !fire.activeInHierarchy()) return;
  // Recorded on every step; the set keeps one entry per fire. It must come before putOut below,
  // which takes the entry out again.
  m_wetFires.insert(&fire);
  if (!rule->stepLog.empty()) Log::info(rule->stepLog);
  // The isPlaying check starts the emitter and its loop once, not on each step. A null `water`
  // leaves both to the level.
  if (ParticleEmitter* water = rule->water ? *rule->water : nullptr; water && !water->isPlaying()) {
    water->play();
    SoundManager::play(Channel::Loop, &SoundManager::WaterSaprayOut);
  }
  // The bar only shows progress; the image keeps its fill within 0..1.
  GameObject* fill = rule->barFill ? *rule->barFill : nullptr;
  // Value is the level's own bar speed. With Value 1 and a factor of 0.5, one second of contact
  // adds 0.5 to the fill.
  if (Image* bar = fill ? fill->getComponent<Image>() : nullptr)
    bar->setFillAmount(bar->fillAmount() + Value * rule->barFactor * stepTime);
  Vec3 scale = fire.transform().localScale();
  scale.x -= rule->shrinkPerSecond * stepTime;
  scale.y -= rule->shrinkPerSecond * stepTime;
  fire.transform().setLocalScale(scale);
  // Only x is compared, although y shrinks by the same amount.
  if (scale.x <= rule->outAtScale) putOut(fire, *rule);
}

// The fire leaves m_wetFires here too, so no stale entry keeps the water running if no exit is
// reported for it. It also leaves its group before the callbacks, so afterOut sees the shortened
// list and the emptiness test below counts this fire as gone. Without a group, whenAllOut never
// runs.
void MissionScript::putOut(GameObject& fire, const FireRule& rule) {
  m_wetFires.erase(&fire);
  fire.setActive(false);
  removeTrigger(&fire);
  if (rule.group) std::erase(*rule.group, &fire);
  // The task particle bursts where the fire was (smoke and sparkles over the spot).
  if (TaskParticle) {
    TaskParticle->transform().setPosition(fire.transform().position());
    TaskParticle->play();
  }
  SoundManager::play(rule.whenOut.channel, rule.whenOut.clip);
  if (rule.afterOut) rule.afterOut();
  if (rule.group && rule.group->empty() && rule.whenAllOut) rule.whenAllOut();
}

// With fires A and B both wet, leaving A keeps the water on because B is still in the set; leaving
// B stops it. Where the rule has no emitter, the Loop channel is left alone too.
void MissionScript::waterContactEnds(GameObject& fire) {
  const FireRule* rule = ruleFor(fire);
  ParticleEmitter* water = rule && rule->water ? *rule->water : nullptr;
  m_wetFires.erase(&fire);
  if (!water || !water->isPlaying() || !m_wetFires.empty()) return;
  water->stop();
  SoundManager::stop(Channel::Loop);
}

// `then` is dropped along with the move when the object is unset, so chained moves end at the
// first missing object.
void MissionScript::moveTo(GameObject* object, Vec3 to, float seconds, std::function<void()> then) {
  if (!object) return;
  Tween& tween = Tweens::localMove(object->transform(), to, seconds).setEase(Ease::Linear);
  if (then) tween.onComplete(std::move(then));
}

void MissionScript::removeTrigger(GameObject* object) {
  if (auto* box = object ? object->getComponent<BoxCollider>() : nullptr) object->destroyComponent(box);
}

void MissionScript::spinTyres(std::initializer_list<GameObject*> tyres, bool spinning) {
  // Counts unset tyres as well, so the id follows the position in the list: with the second tyre
  // unset, the others still get "TireForward1" and "TireForward3".
  int n = 1;
  for (GameObject* tyre : tyres) {
    if (tyre && spinning) PresetAnimation::restartById(*tyre, "TireForward" + std::to_string(n));
    if (tyre && !spinning) PresetAnimation::pauseAll(*tyre);
    ++n;
  }
}

void MissionScript::slideInNext() { ButtonSlide::bringIn(NextBtn); }
