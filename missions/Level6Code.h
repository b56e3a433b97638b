#pragma once

#include "missions/ShipRescueMission.h"

/// Level 6: the two people are already in the water and the ship already burns
/// when the scene starts; the rescue boat comes for them.
class Level6Code : public ShipRescueMission {
 public:
  static Level6Code* Instance;

  engine::GameObject* Level6Obj = nullptr;

  /// There is no opening here: only the pan and the boat's arrival.
  void WaterShip_FireMethod() { startRoutine(Delay1()); }

 protected:
  void opening() override;
  engine::GameObject* seaScene() const override { return Level6Obj; }
  ShipRescue shipRescue() const override;
  ClipField nextClick() const override { return &SoundManager::PlayButtonSound; }
  engine::Component& equipCarried(engine::GameObject& carried) override;
};
