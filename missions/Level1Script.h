#pragma once

#include <vector>

#include "missions/MissionWithHints.h"

/// Level 1: the fire truck arrives, the child opens its door, takes the hose
/// and sprays every fire until it is out; then Next leads back to the garage.
class Level1Script : public MissionWithHints {
 public:
  static Level1Script* instance;

  engine::GameObject* Door = nullptr;
  engine::GameObject* BackBarObj = nullptr;
  engine::GameObject* FrontBarObj = nullptr;
  std::vector<engine::GameObject*> FireObj;
  engine::GameObject* UI_Canvas = nullptr;
  engine::ParticleEmitter* WaterParticle = nullptr;

  Level1Script() { Value = 200; }

  void start() override;
  /// The truck door's button: the door slides open and the progress bar slides in.
  void Door_Method();
  /// Every fire out: confetti, the cheer, the controls go and Next slides in.
  void DoneSceneMethod();

 protected:
  std::vector<StopPointRule> stopPoints() override;
  std::vector<FireRule> fireRules() override;
};
