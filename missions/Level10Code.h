#pragma once

#include <vector>

#include "missions/MissionWithHints.h"

/// Level 10: a house fire. The view pans to the burning house, the fire truck
/// drives in and the child drives it on to the stop point, opens its door and
/// puts out the fires outside; the house door then leads inside, where a second
/// hose puts out the fires there. The room goes dark and comes back clean, with
/// the chicken happy again. This last mission unlocks nothing.
class Level10Code : public MissionWithHints {
 public:
  static Level10Code* Instance;

  engine::GameObject* Level10obj = nullptr;
  engine::GameObject* FireTruck = nullptr;
  engine::GameObject* UI_CanvasObj = nullptr;
  engine::GameObject* Door = nullptr;
  engine::GameObject* BackBarObj = nullptr;
  engine::GameObject* FrontBarObj = nullptr;
  engine::GameObject* FadeObj = nullptr;
  engine::GameObject* Canvas = nullptr;
  std::vector<engine::GameObject*> FireObj;
  engine::GameObject* FireHouseInsideObj = nullptr;
  engine::GameObject* FireHouseCloseDoor = nullptr;
  engine::GameObject* FireHouseOpenDoor = nullptr;
  engine::GameObject* ChichenSad = nullptr;
  engine::GameObject* ChichenHappy = nullptr;
  engine::GameObject* BlackLayer = nullptr;
  engine::GameObject* RedPipe = nullptr;
  std::vector<engine::GameObject*> FireObj2;
  engine::GameObject* FireTruckDoor = nullptr;
  engine::ParticleEmitter* WaterParticle1 = nullptr;
  engine::ParticleEmitter* WaterParticle2 = nullptr;
  std::vector<engine::GameObject*> BlackObj;

  Level10Code() { Value = 0.5f; }

  void start() override;
  /// The opening: the view pans to the burning house and the fire truck drives in.
  void Method1();
  /// The fire truck's door, once: it slides open and the progress bar slides in.
  void Door_Method();
  /// The fires outside are out: the house door can be tapped.
  void OpenFireHouseDoor_Method();
  /// The house door opens; behind a fade the view goes inside (Delay2).
  void FireHouse_Method();
  /// Inside behind a fade: the outside goes, the bar empties for the fires indoors.
  engine::Routine Delay2();
  /// The fires indoors are out: the hose goes and the room goes dark.
  void InHouse_Part_Done();
  /// Behind a fade the room comes back clean with the chicken happy; then the completion.
  engine::Routine Delay3();
  /// Confetti, the cheer and Next.
  void DoneSceneMethod();

 protected:
  std::vector<StopPointRule> stopPoints() override;
  std::vector<FireRule> fireRules() override;
  ClipField nextClick() const override { return &SoundManager::PlayButtonSound; }

 private:
  void truckArrives();
};
