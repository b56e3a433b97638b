#pragma once

#include <vector>

#include "missions/MissionWithHints.h"

/// Level 7: a street of three burning houses with two people trapped in each.
/// The child drives the fire truck from house to house; at each one opens the
/// door, puts out the fires with the hose, raises and extends the ladder with
/// the lever and drags both people onto it, and they climb down to safety.
class Level7Code : public MissionWithHints {
 public:
  static Level7Code* Instance;

  int StopCount = 0;           // houses whose fires are out
  int LadderCount = 0;         // lever stage: 0 lowered, 1 raised and ready to extend
  int CharacterSaveCount = 0;  // people brought down at the current house
  engine::GameObject* Level7Obj = nullptr;
  engine::GameObject* UI_CanvasObj = nullptr;
  engine::GameObject* FireTruck = nullptr;
  engine::GameObject* FireTruckAnim = nullptr;
  engine::GameObject* StopPointObj = nullptr;
  engine::GameObject* FireTruckDoor = nullptr;
  engine::GameObject* BackBar = nullptr;
  engine::GameObject* FrontBar = nullptr;
  engine::GameObject* MaleCharacter1 = nullptr;
  engine::GameObject* FemaleCharacter1 = nullptr;
  engine::GameObject* LadderController = nullptr;
  engine::GameObject* LadderBase = nullptr;
  engine::GameObject* LadderPart = nullptr;
  engine::GameObject* LadderHandler = nullptr;
  std::vector<engine::GameObject*> HouseFireObj1;
  std::vector<engine::GameObject*> HouseFireObj2;
  std::vector<engine::GameObject*> HouseFireObj3;
  std::vector<engine::GameObject*> HouseCharaObj1;
  std::vector<engine::GameObject*> HouseCharaObj2;
  std::vector<engine::GameObject*> HouseCharaObj3;
  engine::GameObject* CloseObj1 = nullptr;
  engine::GameObject* CloseOj2 = nullptr;
  /// Set as the mission completes: the next frame hides CloseObj1 and CloseOj2.
  bool stop = false;
  engine::ParticleEmitter* WaterParticle = nullptr;
  engine::ParticleEmitter* particleSystem = nullptr;
  engine::GameObject* particleSystemTransform = nullptr;

  void start() override;
  void update() override;

  /// The truck door, once per house: it slides open and the progress bar slides in.
  void Door_Method();
  /// The lever: the first tap raises the ladder, the second extends it to the windows.
  void LadderController_Method();
  /// The opening: the street pans to the first house and the truck drives in; then the drive buttons show.
  void Method1();
  /// Parked at a burning house: driving stops and the truck door can be opened.
  void Method2();
  /// A house's fires are out: the bar goes, the lever shows and the truck may drive on to the next house.
  void House_FireDone();
  /// The ladder folds back down, then the drive buttons come back.
  void LadderSetBack();
  /// A person taken off a window: LadderCharacrter climbs down and walks off; two end the house.
  void LadderCharacterMethod(engine::GameObject* LadderCharacrter);
  /// The last house is done: confetti, the cheer, the controls go and Next slides in.
  void DoneSceneMethod();

  /// Whether the mission has completed (it completes once).
  bool completed() const { return m_completed; }

 protected:
  std::vector<FireRule> fireRules() override;
  std::vector<ContactRule> contactRules() override;

 private:
  void reachHouse(engine::GameObject& stopPoint);
  std::vector<engine::GameObject*>* firesAt(const engine::GameObject& stopPoint);
  static void setFiresLive(const std::vector<engine::GameObject*>& fires, bool live);
  void personOnLadder(const engine::GameObject& ladder, engine::GameObject& person,
                      engine::GameObject* climber);
  void climbEnded();
  void stopDriving();
  void setDriveRange(float minX, float maxX);
  void setLadderOpen(bool open);
  void setIdle(bool idle);
  void showDriveButtons();

  bool m_completed = false;
  bool m_atBurningHouse = false;  // parked at a house whose fires are not out yet
  // The people of the house whose fires went out last: only they are taken up the ladder.
  std::vector<engine::GameObject*>* m_rescuedHouse = nullptr;
};
