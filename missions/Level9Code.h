#pragma once

#include <vector>

#include "missions/MissionWithHints.h"

/// Level 9: a helicopter lands its passengers down a rope ladder, then crashes
/// and burns. The child calls the fire truck, drives it to the wreck, opens its
/// door and hoses the fires out.
class Level9Code : public MissionWithHints {
 public:
  static Level9Code* Instance;

  engine::GameObject* Level9Obj = nullptr;
  engine::GameObject* Helicopter = nullptr;
  engine::GameObject* Ladder = nullptr;
  engine::GameObject* HelicopterDoor = nullptr;
  engine::GameObject* Character1 = nullptr;
  engine::GameObject* Character2 = nullptr;
  engine::GameObject* Character3 = nullptr;
  engine::GameObject* Character4 = nullptr;
  engine::GameObject* BreakHelicopterObj = nullptr;
  engine::GameObject* FadeObj = nullptr;
  engine::GameObject* helicopterAnim = nullptr;
  engine::GameObject* Fan = nullptr;
  engine::GameObject* FireTruckObj = nullptr;
  engine::GameObject* UI_CanvasObj = nullptr;
  engine::GameObject* Door = nullptr;
  engine::GameObject* BackBarObj = nullptr;
  engine::GameObject* FrontBarObj = nullptr;
  std::vector<engine::GameObject*> FireObj;
  engine::GameObject* FireTruckDoor = nullptr;
  engine::ParticleEmitter* WaterParticle = nullptr;

  void start() override;
  /// The opening: the helicopter flies in over the scene to where its passengers get off.
  void Helicopter_LandingMethod();
  /// The helicopter door opens and the rope ladder comes down for the passengers.
  engine::Routine NextTurn();
  /// The helicopter falls and burns; behind a fade the wreck shows, then the call button.
  engine::Routine HeliCopterBreak_Method();
  /// The call button's handler. The button lies on the wreck, so it shows only once the
  /// helicopter has crashed and the screen is clear; the truck comes once.
  void Call_FireTuck_Method();
  /// The fire truck's door slides open and the progress bar slides in.
  void Door_Method();
  /// Every fire out: confetti, the cheer, the controls go and Next slides in.
  void DoneSceneMethod();

 protected:
  std::vector<StopPointRule> stopPoints() override;
  std::vector<FireRule> fireRules() override;
  ClipField nextClick() const override { return &SoundManager::PlayButtonSound; }

 private:
  void passengersDown();
  engine::GameObject* callButton() const;
  void ladderTo(float fill, float seconds, std::function<void()> then);

  bool m_truckCalled = false;
};
