#include "missions/Level1Script.h"

#include "platform/anim/ParticleEmitter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"

using namespace engine;

Level1Script* Level1Script::instance = nullptr;

RESCUE_CLASS(Level1Script) {
  c.base<MissionScript>();
  c.staticField("instance", &Level1Script::instance);
  c.field("Door", &Level1Script::Door);
  c.field("BackBarObj", &Level1Script::BackBarObj);
  c.field("FrontBarObj", &Level1Script::FrontBarObj);
  c.field("FireObj", &Level1Script::FireObj);
  c.field("UI_Canvas", &Level1Script::UI_Canvas);
  c.field("WaterParticle", &Level1Script::WaterParticle);
  c.method("Door_Method", &Level1Script::Door_Method);
  c.method("DoneSceneMethod", &Level1Script::DoneSceneMethod);
}

void Level1Script::start() {
  instance = this;
  if (!sound()) return;
  sound()->PlayOtherLoop1(sound()->FireFighterCarHornSound);
  sound()->PlayOtherLoop2(sound()->FireSound);
}

std::vector<MissionScript::StopPointRule> Level1Script::stopPoints() {
  return {{"CollisionObj222", "FireTruck", "Now Make Things Happen", 0, Door}};
}

std::vector<MissionScript::FireRule> Level1Script::fireRules() {
  FireRule fire{"Fire",
                "Now Make Things Happen",
                WaterParticle,
                FrontBarObj ? FrontBarObj->getComponent<Image>() : nullptr,
                6.2f,
                0.5f,
                0.2f,
                &FireObj,
                [](SoundManager& s) { s.PlayOtherLoop1(s.CorrectThingHappenSound); },
                [this] {
                  Log::info("Level Complete ");
                  DoneSceneMethod();
                }};
  return {fire};
}

void Level1Script::Door_Method() { openDoor({Door, BackBarObj, {-662, 400, 0}, 0, 1}); }

void Level1Script::DoneSceneMethod() {
  if (LevelParticle) LevelParticle->play();
  if (sound()) {
    sound()->PlayEffect(sound()->LevelCompleteSound2);
    sound()->StopOtherLoop2();
  }
  if (UI_Canvas) UI_Canvas->setActive(false);
  slideInNext();
}
