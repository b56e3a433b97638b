#pragma once

#include "missions/ShipRescueMission.h"
#include "platform/core/Assets.h"

/// Level 5: two people jump from a ship into the sea, the ship catches fire and
/// cracks, and the rescue boat comes for them.
class Level5Code : public ShipRescueMission {
 public:
  static Level5Code* Instance;

  /// The ship's picture once it has cracked.
  engine::Sprite CrackImage;
  engine::GameObject* Level5Obj = nullptr;
  engine::GameObject* WaterShip = nullptr;
  engine::GameObject* FireParticle1 = nullptr;
  engine::GameObject* FireParticle2 = nullptr;

  /// The opening: the two grow into view on the deck, jump one after the other, the ship burns.
  void WaterShip_FireMethod();

 protected:
  void opening() override { WaterShip_FireMethod(); }
  engine::GameObject* seaScene() const override { return Level5Obj; }
  ShipRescue shipRescue() const override;
  engine::Component& equipCarried(engine::GameObject& carried) override;

 private:
  /// A jump from the deck to the water's surface, then down into the water.
  static void jumpIn(engine::GameObject* person, engine::Vec2 surface, engine::Vec3 inWater,
                     std::function<void()> then);
  void shipCatchesFire();
};
