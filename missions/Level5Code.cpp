/*
 * Plays the opening of a sea rescue and hands the base mission its timings, sounds and contact
 * component. Both people grow at the same time, then the jumps are chained through callbacks, and
 * the last one sets the ship on fire. Only then does the inherited Delay1 start the rescue.
 */
#include "missions/Level5Code.h"

#include <utility>

#include "missions/Level5CollisionScript.h"
#include "platform/core/ClassRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

using namespace engine;

Level5Code* Level5Code::Instance = nullptr;

RESCUE_CLASS(Level5Code) {
  c.base<ShipRescueMission>();
  RESCUE_SELF(Instance);
  RESCUE_FIELD(CrackImage);
  RESCUE_FIELD(Level5Obj);
  RESCUE_FIELD(WaterShip);
  RESCUE_FIELD(FireParticle1);
  RESCUE_FIELD(FireParticle2);
  RESCUE_METHOD(WaterShip_FireMethod);
}

// The designated initialisers must keep the order in which ShipRescue declares its fields.
ShipRescueMission::ShipRescue Level5Code::shipRescue() const {
  return {.panSeconds = 1.5f,
          .boatSeconds = 1.5f,
          .barX = -815,
          .barSound = &SoundManager::WoohSound,
          .pressClick = nullptr,
          .finaleCheer = nullptr,
          .finaleWait = 0,
          .barAwaySeconds = 0.5f,
          .boatAwaySeconds = 1};
}

Component& Level5Code::equipCarried(GameObject& carried) {
  return *carried.addComponent<Level5CollisionScript>();
}

// `then` runs after the jump and the one-second sinking that follows it. With no person it runs at
// once, so the other jump and the fire still come.
void Level5Code::jumpIn(GameObject* person, Vec2 surface, Vec3 inWater, std::function<void()> then) {
  if (!person) return then();
  Tweens::anchoredJump(person->transform(), surface, 300, 1, 1.5f)
      .setEase(Ease::Linear)
      .onComplete([person, inWater, then = std::move(then)] {
        Tweens::localMove(person->transform(), inWater, 1).setEase(Ease::Linear).onComplete(then);
      });
}

void Level5Code::WaterShip_FireMethod() {
  constexpr float kOnDeck = 0.375f;
  // Nothing waits for the boy's growing; it takes the same 3 seconds as the girl's, which starts
  // the jumps.
  if (BoyChar1) Tweens::scale(BoyChar1->transform(), {kOnDeck, kOnDeck, kOnDeck}, 3).setEase(Ease::Linear);
  auto jumps = [this] {
    jumpIn(BoyChar1, {-300, -200}, {8, -500, 0}, [this] {
      SoundManager::effect(&SoundManager::WaterJumpSound);
      jumpIn(GirlChar1, {-400, -200}, {-287, -507, 0}, [this] {
        SoundManager::effect(&SoundManager::WaterJumpSound);
        shipCatchesFire();
      });
    });
  };
  // The jumps follow the girl's growing; with no girl in the scene they follow at once.
  if (!GirlChar1) return jumps();
  Tweens::scale(GirlChar1->transform(), {kOnDeck, kOnDeck, kOnDeck}, 3)
      .setEase(Ease::Linear)
      .onComplete(jumps);
}

void Level5Code::shipCatchesFire() {
  show(FireParticle1, true);
  show(FireParticle2, true);
  SoundManager::play(Channel::OtherLoop1, &SoundManager::FireSound);
  // A missing ship or picture only skips the crack; the rescue routine below starts all the same.
  if (auto* ship = WaterShip ? WaterShip->getComponent<Image>() : nullptr) ship->sprite = CrackImage;
  startRoutine(Delay1());
}
