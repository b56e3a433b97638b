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
  /// The truck's bed: the lifted car rests on it and leaves with the truck.
  engine::GameObject* ParentObj = nullptr;
  /// The hint hand that shows the drag of the hook onto the car.
  engine::GameObject* HandIndication = nullptr;

  void start() override;
  /// The opening: the road scrolls past and the truck drives up to the car; then the controls show.
  void ShowingAccident_CarMethod();
  /// The hook on the car: the car is lifted onto the bed, then strapped down.
  void RedCar_ApplyCanvas();
  /// The car strapped down: the truck drives off with it and Next slides in.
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
