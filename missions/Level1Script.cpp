/*
 * Sets up the first mission, mostly as data: one stop point rule, one fire rule and the two steps
 * that follow from them. Reaching the stop point concerns the door button, Door_Method opens the
 * door and brings in the bar, and the last fire going out calls DoneSceneMethod. The base class
 * applies the rules, so this code holds no contact handling of its own.
 */
#include "missions/Level1Script.h"

#include "platform/anim/ParticleEmitter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"

using namespace engine;

Level1Script* Level1Script::instance = nullptr;

RESCUE_CLASS(Level1Script) {
  c.base<MissionWithHints>();
  // Hints 0 and 1 are used below, so the list needs at least two entries.
  c.atLeast("HandIndications", 2);  // the hint hands this mission shows
  RESCUE_SELF(instance);
  RESCUE_FIELD(Door);
  RESCUE_FIELD(BackBarObj);
  RESCUE_FIELD(FrontBarObj);
  RESCUE_FIELD(FireObj).atLeast(1);
  RESCUE_FIELD(UI_Canvas);
  RESCUE_FIELD(WaterParticle);
  RESCUE_METHOD(Door_Method);
  RESCUE_METHOD(DoneSceneMethod);
}

void Level1Script::start() {
  SoundManager::play(Channel::OtherLoop1, &SoundManager::FireFighterCarHornSound);
  SoundManager::play(Channel::OtherLoop2, &SoundManager::FireSound);
}

std::vector<MissionScript::StopPointRule> Level1Script::stopPoints() {
  return {{.ownName = "CollisionObj222",
           .otherName = "FireTruck",
           .logLine = "Now Make Things Happen",
           .hint = 0,
           .doorButton = &Door}};
}

std::vector<MissionScript::FireRule> Level1Script::fireRules() {
  return {{.fireTag = "Fire",
           .stepLog = "Now Make Things Happen",
           .water = &WaterParticle,
           .barFill = &FrontBarObj,
           .barFactor = 6.2f,
           .shrinkPerSecond = 0.5f,
           .outAtScale = 0.2f,
           .group = &FireObj,
           .whenOut = {Channel::OtherLoop1, &SoundManager::CorrectThingHappenSound},
           .whenAllOut = [this] {
             Log::info("Level Complete ");
             DoneSceneMethod();
           }}};
}

void Level1Script::Door_Method() {
  openDoor({.door = Door, .bar = BackBarObj, .barTo = {-662, 400, 0}, .hintHidden = 0, .hintShown = 1});
}

void Level1Script::DoneSceneMethod() {
  if (LevelParticle) LevelParticle->play();
  SoundManager::effect(&SoundManager::LevelCompleteSound2);
  // OtherLoop2 has carried the fire sound since start(), and with every fire out it has to end
  // here.
  SoundManager::stop(Channel::OtherLoop2);
  if (UI_Canvas) UI_Canvas->setActive(false);
  slideInNext();
}
