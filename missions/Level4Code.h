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
  /// Hidden in two steps: the first three as the view enters the cabin, all once its fires are out.
  std::vector<engine::GameObject*> OffObj;

  void start() override;
  /// The crash event of the opening (through AnimationController).
  void CutSceneMethod() override;
  /// The fire truck's door slides open and the progress bar slides in.
  void Door_Method();
  /// The plane's door: behind a fade the view goes into the cabin.
  void Airplane_Method();
  /// The fires outside are out: the plane's door can be tapped.
  void Outer_Side();
  /// The cabin fires are out: the second hose goes and the passengers walk out.
  void Scene_Complete();
  /// After the crash: behind a fade the wreck shows, the view pans to it and the truck comes.
  engine::Routine Delay1();
  /// Into the cabin behind a fade: the outside goes and the bar empties for the cabin fires.
  engine::Routine Delay2();
  /// Behind a fade the passengers stand up, then walk out one after the other.
  engine::Routine Delay3();
  /// Slides in Next (the passengers are out).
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
