/*
 * Starts the sea rescue straight away with the inherited Delay1, as no jump has to be played
 * first, and gives the base mission its own timings, sounds and contact component.
 */
#include "missions/Level6Code.h"

#include "missions/Level6CollisionScript.h"
#include "platform/core/ClassRegistry.h"

using namespace engine;

Level6Code* Level6Code::Instance = nullptr;

RESCUE_CLASS(Level6Code) {
  c.base<ShipRescueMission>();
  RESCUE_SELF(Instance);
  RESCUE_FIELD(Level6Obj);
  RESCUE_METHOD(WaterShip_FireMethod);
}

void Level6Code::opening() {
  WaterShip_FireMethod();
  SoundManager::play(Channel::OtherLoop1, &SoundManager::FireSound);
}

// Slower than Level 5: the pan takes 4 seconds instead of 1.5.
ShipRescueMission::ShipRescue Level6Code::shipRescue() const {
  return {.panSeconds = 4,
          .boatSeconds = 3,
          .barX = -615,
          .barSound = &SoundManager::CoolSound,
          .pressClick = &SoundManager::ClickSound,
          .finaleCheer = &SoundManager::LevelCompleteSound2,
          .finaleWait = 1,
          .barAwaySeconds = 2,
          .boatAwaySeconds = 5};
}

Component& Level6Code::equipCarried(GameObject& carried) {
  return *carried.addComponent<Level6CollisionScript>();
}
