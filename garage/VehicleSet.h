#pragma once

#include <vector>

#include "frame/Vehicle.h"
#include "platform/core/Assets.h"

namespace engine {
class GameObject;
}

using ObjectList = std::vector<engine::GameObject*>;

/// One garage vehicle's objects on the garage controller, reached through
/// `GrageScript::vehicle(vehicle)`: the scene files keep the numbered fields
/// (`BlourRound` ... `BlourRound4`, `Counter1` ... `Counter4`), code takes the
/// vehicle's set. Lists, counter and rate point at the controller's own fields,
/// which the work on the vehicle changes.
struct VehicleSet {
  Vehicle vehicle = Vehicle::FireTruck;

  engine::GameObject* repairScreen = nullptr;    // BG2
  engine::GameObject* cleaningScreen = nullptr;  // BG3

  // Effect objects of the cleaning tools while held.
  engine::GameObject* blowerRing = nullptr;     // BlourRound
  engine::GameObject* liquidGunBack = nullptr;  // LiquidGunBack
  engine::GameObject* waterGunBack = nullptr;   // WaterGunBack
  engine::GameObject* soapTrigger = nullptr;    // SoapCleanerColliderObj: its box trigger is off at rest

  // Repair.
  ObjectList* tidyTools = nullptr;  // DragToolsobj, the fire truck's only: the tidy-up is on its screen
  ObjectList* parts = nullptr;      // AllTruckParts

  // Cleaning.
  int* counter = nullptr;                                    // Counter1
  float* rate = nullptr;                                     // BarValueIncrease
  engine::GameObject* toolBar = nullptr;                     // ToolselectionBar
  engine::GameObject* polishBar = nullptr;                   // PolishSelectionBar
  engine::GameObject* backBar = nullptr;                     // BackBar
  engine::GameObject* frontBar = nullptr;                    // FrontBar (its image fills)
  std::vector<engine::Sprite>* polishColours = nullptr;      // AllPolish
  ObjectList* toolButtons = nullptr;                         // AllCleaningToolsButton
  std::vector<engine::Sprite>* doneButtonSprites = nullptr;  // AllCleaningToolSelectedImages
  ObjectList* tools = nullptr;                               // TruckCleaningTools: the front one is current
  ObjectList* leaves = nullptr;                              // AllLeafList (step 0)
  ObjectList* colouredDirt = nullptr;                        // AllColoredDirt (1)
  ObjectList* greyDirt = nullptr;                            // AllGreyDirt (2)
  ObjectList* soapSpots = nullptr;                           // AllSoapApplyObj (3)
  ObjectList* foam = nullptr;                                // AllSoapremoveObj (4)
  ObjectList* polishSpots = nullptr;                         // PolishObj (5)
  ObjectList* polishToBuff = nullptr;                        // PolishRemoveObj (6)
  ObjectList* ticks = nullptr;                               // Tick_Check1

  /// Hint hands of the vehicle's repair and cleaning (indices into HandIndications: 0 is the
  /// tidy-up's, then a repair and a cleaning hand for each vehicle in turn).
  int repairHand() const { return 2 * fieldNumberOf(vehicle) - 1; }
  int cleaningHand() const { return 2 * fieldNumberOf(vehicle); }
};
