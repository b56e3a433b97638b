#include "missions/MissionScript.h"

#include <algorithm>

#include "frame/GameManager.h"
#include "frame/LoadingMenuScene.h"
#include "frame/SoundSetting.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace engine;

RESCUE_CLASS(MissionScript) {
  c.field("Settingpanel", &MissionScript::Settingpanel);
  c.field("NextBtn", &MissionScript::NextBtn);
  c.field("HandIndications", &MissionScript::HandIndications);
  c.field("TaskParticle", &MissionScript::TaskParticle);
  c.field("LevelParticle", &MissionScript::LevelParticle);
  c.field("Value", &MissionScript::Value);
  c.method("GrageFunction", &MissionScript::GrageFunction);
  c.method("wait1", &MissionScript::wait1);
  c.method("SettingPopUpOn", &MissionScript::SettingPopUpOn);
  c.method("Hand_IndicationMethod", &MissionScript::Hand_IndicationMethod);
  c.property("unlockApplied", &MissionScript::unlockApplied);
}

namespace {
void removeTrigger(GameObject& object) {
  if (auto* box = object.getComponent<BoxCollider>()) object.destroyComponent(box);
}
}  // namespace

void MissionScript::GrageFunction() {
  if (sound()) sound()->PlayEffect(sound()->*nextClick());
  startRoutine(wait1());
}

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

void MissionScript::SettingPopUpOn() { SoundSetting::SettingPopUpOn(Settingpanel); }

void MissionScript::Hand_IndicationMethod() {
  for (GameObject* hand : HandIndications)
    if (hand) hand->setActive(false);
}

void MissionScript::showHint(int index, bool shown) {
  if (index >= 0 && index < static_cast<int>(HandIndications.size()) && HandIndications[index])
    HandIndications[index]->setActive(shown);
}

void MissionScript::stopPointContact(GameObject& own, GameObject& other) {
  for (const StopPointRule& rule : stopPoints()) {
    if (own.name != rule.ownName || other.name != rule.otherName) continue;
    Log::info(rule.logLine);
    own.setActive(false);
    removeTrigger(other);
    showHint(rule.hint, true);
    if (rule.button)
      if (auto* button = rule.button->getComponent<Button>()) button->setEnabled(true);
    return;
  }
}

void MissionScript::openDoor(const DoorRule& rule) {
  if (sound()) sound()->PlayEffect(sound()->OpenDoorSound);
  showHint(rule.hintHidden, false);
  if (rule.door) Tweens::localMove(rule.door->transform(), {-183, -25, 0}, 0.5f).setEase(Ease::Linear);
  if (rule.bar) Tweens::localMove(rule.bar->transform(), rule.barTo, 0.5f).setEase(Ease::Linear);
  showHint(rule.hintShown, true);
}

std::optional<MissionScript::FireRule> MissionScript::ruleFor(const GameObject& fire) {
  for (FireRule& rule : fireRules())
    if (rule.fireTag == fire.tag) return std::move(rule);
  return std::nullopt;
}

void MissionScript::waterContact(GameObject& fire, float stepTime) {
  std::optional<FireRule> rule = ruleFor(fire);
  // A fire that is out has lost its trigger; a contact reported in its last step changes nothing.
  if (!rule || !fire.activeInHierarchy()) return;
  if (!rule->stepLog.empty()) Log::info(rule->stepLog);
  if (rule->water && !rule->water->isPlaying()) {
    rule->water->play();
    if (sound()) sound()->PlayLoop(sound()->WaterSaprayOut);
  }
  // The bar only shows progress; the image keeps its fill within 0..1.
  if (rule->bar) rule->bar->setFillAmount(rule->bar->fillAmount() + Value * rule->barFactor * stepTime);
  Vec3 scale = fire.transform().localScale();
  scale.x -= rule->shrinkRate * stepTime;
  scale.y -= rule->shrinkRate * stepTime;
  fire.transform().setLocalScale(scale);
  if (scale.x <= rule->outAtScale) putOut(fire, *rule);
}

void MissionScript::putOut(GameObject& fire, const FireRule& rule) {
  fire.setActive(false);
  removeTrigger(fire);
  if (rule.group) std::erase(*rule.group, &fire);
  if (TaskParticle) TaskParticle->play();
  if (rule.outSound && sound()) rule.outSound(*sound());
  if (rule.group && rule.group->empty() && rule.groupDone) rule.groupDone();
}

void MissionScript::waterContactEnds(GameObject& fire) {
  std::optional<FireRule> rule = ruleFor(fire);
  if (!rule || !rule->water || !rule->water->isPlaying()) return;
  rule->water->stop();
  if (sound()) sound()->StopLoop();
}

void MissionScript::slideInNext() {
  if (NextBtn) Tweens::anchoredMove(NextBtn->transform(), {859, -402}, 0.5f).setEase(Ease::Linear);
}
