#pragma once

#include "missions/MissionScript.h"

/// Level 3: the road scrolls past, the car-loader truck drives up to a crashed
/// red car, the child drags the truck's hook onto the car, the car is lifted
/// onto the bed and strapped down, and the truck drives away with it.
class Level3Code : public MissionScript {
 public:
  static Level3Code* instace;

  engine::GameObject* BG = nullptr;
  engine::GameObject* RedCar = nullptr;
  engine::GameObject* UICanvas = nullptr;
  engine::GameObject* CarLoaderTruck = nullptr;
  engine::GameObject* CarLoaderTruckHook = nullptr;
  engine::GameObject* Tire1 = nullptr;
  engine::GameObject* Tire2 = nullptr;
  engine::GameObject* Tire3 = nullptr;
  engine::GameObject* Belt1 = nullptr;
  engine::GameObject* Belt2 = nullptr;
  engine::GameObject* ParentObj = nullptr;
  engine::GameObject* HandIndication = nullptr;

  void start() override;
  void ShowingAccident_CarMethod();
  void RedCar_ApplyCanvas();
  engine::Routine CarLoaderTruck_Work();
  /// The completion is the last step of CarLoaderTruck_Work; this does nothing.
  void DoneSceneMethod() {}

 protected:
  std::vector<StopPointRule> stopPoints() override;
  std::vector<ContactRule> contactRules() override;

 private:
  void hookOnCar(engine::GameObject& car);
  void setHookDraggable(bool draggable);
  void strapDown();
};
