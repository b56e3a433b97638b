#pragma once

#include <vector>

#include "frame/AnimationController.h"
#include "missions/MissionWithHints.h"

/// Level 4: an airplane crash. The opening shows the flight and the crash; the
/// scene pans to the burning wreck, the fire truck drives in and the child puts
/// out the fires around the plane, opens the plane's door, puts out the cabin
/// fires with a second hose, and the two passengers walk out.
class Level4Code : public MissionWithHints, public AnimationController::AirplaneCrashHooks {
 public:
  static Level4Code* Instance;

  engine::GameObject* Bg = nullptr;
  engine::GameObject* Airplane = nullptr;
  engine::GameObject* CrashdPlane = nullptr;
  engine::GameObject* FadeObj = nullptr;
  engine::GameObject* Level4Obj = nullptr;
  engine::GameObject* FireTruck = nullptr;
  engine::GameObject* UICanvas = nullptr;
  engine::GameObject* AirplaneDoor = nullptr;
  engine::GameObject* FireTruckDoor = nullptr;
  std::vector<engine::GameObject*> FireObj;
  std::vector<engine::GameObject*> FireObj2;
  engine::GameObject* BackBar = nullptr;
  engine::GameObject* FrontBar = nullptr;
  engine::GameObject* AirPlaneInside = nullptr;
  engine::GameObject* BoyChar1 = nullptr;
  engine::GameObject* GirlChar1 = nullptr;
  engine::GameObject* BoyChar2 = nullptr;
  engine::GameObject* GirlChar2 = nullptr;
  engine::GameObject* Pipe2 = nullptr;
  engine::GameObject* Canvas = nullptr;
  engine::ParticleEmitter* WaterParticle = nullptr;
  engine::ParticleEmitter* WaterParticle2 = nullptr;
  std::vector<engine::GameObject*> OffObj;

  void start() override;
  /// The crash event of the opening (through AnimationController).
  void CutSceneMethod() override;
  void Door_Method();
  void Airplane_Method();
  void Outer_Side();
  void Scene_Complete();
  engine::Routine Delay1();
  engine::Routine Delay2();
  engine::Routine Delay3();
  void DoneSceneMethod();

 protected:
  std::vector<StopPointRule> stopPoints() override;
  std::vector<FireRule> fireRules() override;
  ClipField nextClick() const override { return &SoundManager::PlayButtonSound; }

 private:
  void truckArrives();
  /// A passenger walks out through the cabin door and fades; then `next`.
  void walkOut(engine::GameObject* passenger, std::function<void()> next);
  void allOut();
};
