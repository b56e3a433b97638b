#pragma once

#include <vector>

#include "frame/HintHands.h"
#include "garage/ToolListener.h"
#include "garage/VehicleSet.h"
#include "platform/core/Behaviour.h"

class CleaningSequence;

namespace engine {
class ParticleEmitter;
}

/// The garage controller. On scene start it shows the tidy-up (first visit of
/// a run), the repair of the mission's vehicle (on the way to a mission) or its
/// cleaning (after it), and it leads out of the scene by three buttons.
///
/// Its numbered fields are the four vehicles' objects: the fire truck's carry
/// no digit or 1, the car-loader truck's 2, the water boat's 3, the
/// helicopter's 4; code reaches them through `vehicle(which)`, which reads a
/// table of the fields by vehicle. The cleaning is one `CleaningSequence` per
/// vehicle; the work of a tool on a vehicle is done by the tools' contact
/// handlers (`VehicleToolCollision`), which call back here.
class GrageScript : public engine::Behaviour, public ToolListener, public HintHands {
 public:
  static GrageScript* instance;

  // Screens: BG1 tidy-up; BG2, BG4, BG6, BG8 repair and BG3, BG5, BG7, BG9
  // cleaning of the fire truck, car-loader truck, water boat and helicopter.
  engine::GameObject *BG1 = nullptr, *BG2 = nullptr, *BG3 = nullptr, *BG4 = nullptr, *BG5 = nullptr,
                     *BG6 = nullptr, *BG7 = nullptr, *BG8 = nullptr, *BG9 = nullptr;
  engine::GameObject* Settingpanel = nullptr;
  engine::GameObject* FirstGrageBtn = nullptr;
  engine::GameObject* CharacterSelectionBtn = nullptr;
  engine::GameObject* BackToLevelSelectionBtn = nullptr;
  engine::ParticleEmitter* particleSystem = nullptr;  // sparkle moved to where a part is placed
  engine::GameObject* particleSystemTransform = nullptr;
  engine::ParticleEmitter* TaskParticle = nullptr;   // every finished piece of work
  engine::ParticleEmitter* LevelParticle = nullptr;  // a finished sequence
  ObjectList DragToolsobj;                           // tidy-up tools still to be put away
  ObjectList PlaceToolsobj;                          // the tidy-up tools' places on the wall
  /// 0 tidy-up; 1, 3, 5, 7 repair and 2, 4, 6, 8 cleaning of the four vehicles.
  ObjectList HandIndications;
  // Kept for the scene files; nothing reads them.
  engine::GameObject *WaterBoat = nullptr, *WaterBoat2 = nullptr, *Helicopter = nullptr,
                     *Helicopter2 = nullptr;

  // Repair.
  ObjectList AllTruckParts, AllCarloaderTruckParts, AllWaterBoatsParts, AllHelicopterParts;
  engine::GameObject *FireTruck = nullptr, *TruckCarLoader = nullptr;  // drive away when repaired
  engine::GameObject *Tire1 = nullptr, *Tire2 = nullptr, *Tire3 = nullptr;
  engine::GameObject *CarloaderTire1 = nullptr, *CarloaderTire2 = nullptr;
  engine::GameObject *Obj1 = nullptr, *obj2 = nullptr, *obj3 = nullptr;  // broken parts
  engine::GameObject *CarloaderObj1 = nullptr, *Carloaderobj2 = nullptr;
  ObjectList TruclWindows;  // images filled when a truck is repaired

  // Cleaning.
  int Counter1 = 0, Counter2 = 0, Counter3 = 0, Counter4 = 0;
  float BarValueIncrease = 0, BarValueIncrease2 = 0, BarValueIncrease3 = 0, BarValueIncrease4 = 0;
  engine::GameObject *FireTruck2 = nullptr, *NewTire1 = nullptr, *NewTire2 = nullptr, *NewTire3 = nullptr;
  engine::GameObject *CarloaderTruck2 = nullptr, *LoaderTire1 = nullptr, *LoaderTire2 = nullptr;
  engine::GameObject *ToolselectionBar = nullptr, *ToolselectionBar2 = nullptr, *ToolselectionBar3 = nullptr,
                     *ToolselectionBar4 = nullptr;
  engine::GameObject *PolishSelectionBar = nullptr, *PolishSelectionBar2 = nullptr,
                     *PolishSelectionBar3 = nullptr, *PolishSelectionBar4 = nullptr;
  engine::GameObject *BackBar = nullptr, *BackBar2 = nullptr, *BackBar3 = nullptr, *BackBar4 = nullptr;
  engine::GameObject *FrontBar = nullptr, *FrontBar2 = nullptr, *FrontBar3 = nullptr, *FrontBar4 = nullptr;
  // Rings of the leaf blower.
  engine::GameObject *BlourRound = nullptr, *BlourRound2 = nullptr, *BlourRound3 = nullptr,
                     *BlourRound4 = nullptr;
  // Backs of the dust remover's liquid gun.
  engine::GameObject *LiquidGunBack = nullptr, *LiquidGunBack2 = nullptr, *LiquidGunBack3 = nullptr,
                     *LiquidGunBack4 = nullptr;
  // Backs of the water gun.
  engine::GameObject *WaterGunBack = nullptr, *WaterGunBack2 = nullptr, *WaterGunBack3 = nullptr,
                     *WaterGunBack4 = nullptr;
  // Objects carrying the soap cleaner's working trigger (disabled at rest).
  engine::GameObject *SoapCleanerColliderObj = nullptr, *SoapCleanerColliderObj2 = nullptr,
                     *SoapCleanerColliderObj3 = nullptr, *SoapCleanerColliderObj4 = nullptr;
  std::vector<engine::Sprite> AllPolish, AllPolish2, AllPolish3, AllPolish4;
  ObjectList AllCleaningToolsButton, AllCleaningToolsButton2, AllCleaningToolsButton3,
      AllCleaningToolsButton4;
  std::vector<engine::Sprite> AllCleaningToolSelectedImages, AllCleaningToolSelectedImages2,
      AllCleaningToolSelectedImages3, AllCleaningToolSelectedImages4;
  ObjectList TruckCleaningTools, TruckCleaningTools2, WaterBoatTools3, HelicopterTools4;
  ObjectList AllLeafList, AllLeafList2, AllLeafList3, AllLeafList4;
  ObjectList AllColoredDirt, AllColoredDirt2, AllColoredDirt3, AllColoredDirt4;
  ObjectList AllGreyDirt, AllGreyDirt2, AllGreyDirt3, AllGreyDirt4;
  ObjectList AllSoapApplyObj, AllSoapApplyObj2, AllSoapApplyObj3, AllSoapApplyObj4;
  ObjectList AllSoapremoveObj, AllSoapremoveObj2, AllSoapremoveObj3, AllSoapremoveObj4;
  ObjectList PolishObj, PolishObj2, PolishObj3, PolishObj4;
  ObjectList PolishRemoveObj, PolishRemoveObj2, PolishRemoveObj3, PolishRemoveObj4;
  ObjectList Tick_Check1, Tick_Check2, Tick_Check3, Tick_Check4;

  /// The entry: tidy-up, repair or cleaning.
  void start() override;

  /// The objects of a vehicle.
  VehicleSet vehicle(Vehicle which);

  // Leave buttons, each through the loading screen after its wait.
  void SelectionFunction();
  void CharacterLevel_Method();
  void BackToLevel_Method();
  engine::Routine wait1();
  engine::Routine Change_Level();
  engine::Routine Change2_Level();
  void SettingPopUpOn();

  /// Hides every hint hand (any draggable tool pressed).
  void Hand_IndicationMethod() override;
  /// Shows one hint hand; an index out of range is skipped.
  void showHand(int index);

  /// The vehicle's repair is finished (its parts list is empty): a truck fills its
  /// windows and drives away, the boat and the helicopter are done at once.
  void repairDone(Vehicle which);
  engine::Routine TruckMove_delay();
  engine::Routine CarTruckMove_delay();

  // Each vehicle's steps under the numbered names the scene and the driver call them by, registered
  // from a table of names per vehicle: the repair's end (`Truck_Done_Method` ... `Helicopter_Done_Method`)
  // and the cleaning's steps (`Tool_Selection_Method` ... `level_CompleteMethod4`, run by
  // `CleaningSequence`).
  template <Vehicle V>
  void repairDoneOf() {
    repairDone(V);
  }
  template <void (CleaningSequence::*Step)() const, Vehicle V>
  void cleaningStepOf();
  template <void (CleaningSequence::*Step)(int) const, Vehicle V>
  void cleaningStepWithIndexOf(int index);

  /// A garage tool (its `Level` names the vehicle) starts or ends its effect.
  void toolPressed(GrageToolDrag& tool) override;
  void toolReleased(GrageToolDrag& tool) override;

 private:
  struct DriveAway {
    engine::GameObject* truck;
    engine::Vec3 to;
    std::vector<std::pair<engine::GameObject*, const char*>> tyres;  // tyre, preset restarted
    bool soundFirst;  // the fire truck sounds before its wait, the car loader at the end
  };
  engine::Routine driveAway(DriveAway plan);
  void sequenceComplete();
  void leave(const char* scene);
  void runToolEffect(GrageToolDrag& tool, bool held);
};
