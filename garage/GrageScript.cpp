#include "garage/GrageScript.h"

#include <string>

#include "frame/ButtonSlide.h"
#include "frame/GameManager.h"
#include "frame/LoadingMenuScene.h"
#include "frame/SoundManager.h"
#include "frame/SoundSetting.h"
#include "garage/CleaningSequence.h"
#include "garage/GrageToolDrag.h"
#include "garage/ToolEffect.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/tween/PresetAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

using namespace engine;

GrageScript* GrageScript::instance = nullptr;

RESCUE_CLASS(GrageScript) {
  RESCUE_SELF(instance);
  RESCUE_FIELD(BG1);
  RESCUE_FIELD(BG2);
  RESCUE_FIELD(BG3);
  RESCUE_FIELD(BG4);
  RESCUE_FIELD(BG5);
  RESCUE_FIELD(BG6);
  RESCUE_FIELD(BG7);
  RESCUE_FIELD(BG8);
  RESCUE_FIELD(BG9);
  RESCUE_FIELD(Settingpanel);
  RESCUE_FIELD(FirstGrageBtn).bound();
  RESCUE_FIELD(CharacterSelectionBtn).bound();
  RESCUE_FIELD(BackToLevelSelectionBtn).bound();
  RESCUE_FIELD(particleSystem);
  RESCUE_FIELD(particleSystemTransform);
  RESCUE_FIELD(TaskParticle);
  RESCUE_FIELD(LevelParticle);
  RESCUE_FIELD(DragToolsobj).atLeast(1);
  RESCUE_FIELD(PlaceToolsobj);
  RESCUE_FIELD(HandIndications).atLeast(9);
  RESCUE_FIELD(WaterBoat);
  RESCUE_FIELD(WaterBoat2);
  RESCUE_FIELD(Helicopter);
  RESCUE_FIELD(Helicopter2);
  RESCUE_FIELD(AllTruckParts).atLeast(1);
  RESCUE_FIELD(AllCarloaderTruckParts).atLeast(1);
  RESCUE_FIELD(AllWaterBoatsParts).atLeast(1);
  RESCUE_FIELD(AllHelicopterParts).atLeast(1);
  RESCUE_FIELD(FireTruck);
  RESCUE_FIELD(TruckCarLoader);
  RESCUE_FIELD(Tire1);
  RESCUE_FIELD(Tire2);
  RESCUE_FIELD(Tire3);
  RESCUE_FIELD(CarloaderTire1);
  RESCUE_FIELD(CarloaderTire2);
  RESCUE_FIELD(Obj1);
  RESCUE_FIELD(obj2);
  RESCUE_FIELD(obj3);
  RESCUE_FIELD(CarloaderObj1);
  RESCUE_FIELD(Carloaderobj2);
  RESCUE_FIELD(TruclWindows).atLeast(1);
  RESCUE_FIELD(Counter1);
  RESCUE_FIELD(Counter2);
  RESCUE_FIELD(Counter3);
  RESCUE_FIELD(Counter4);
  RESCUE_FIELD(BarValueIncrease);
  RESCUE_FIELD(BarValueIncrease2);
  RESCUE_FIELD(BarValueIncrease3);
  RESCUE_FIELD(BarValueIncrease4);
  RESCUE_FIELD(FireTruck2);
  RESCUE_FIELD(NewTire1);
  RESCUE_FIELD(NewTire2);
  RESCUE_FIELD(NewTire3);
  RESCUE_FIELD(CarloaderTruck2);
  RESCUE_FIELD(LoaderTire1);
  RESCUE_FIELD(LoaderTire2);
  RESCUE_FIELD(ToolselectionBar);
  RESCUE_FIELD(ToolselectionBar2);
  RESCUE_FIELD(ToolselectionBar3);
  RESCUE_FIELD(ToolselectionBar4);
  RESCUE_FIELD(PolishSelectionBar);
  RESCUE_FIELD(PolishSelectionBar2);
  RESCUE_FIELD(PolishSelectionBar3);
  RESCUE_FIELD(PolishSelectionBar4);
  RESCUE_FIELD(BackBar);
  RESCUE_FIELD(BackBar2);
  RESCUE_FIELD(BackBar3);
  RESCUE_FIELD(BackBar4);
  RESCUE_FIELD(FrontBar);
  RESCUE_FIELD(FrontBar2);
  RESCUE_FIELD(FrontBar3);
  RESCUE_FIELD(FrontBar4);
  RESCUE_FIELD(BlourRound);
  RESCUE_FIELD(BlourRound2);
  RESCUE_FIELD(BlourRound3);
  RESCUE_FIELD(BlourRound4);
  RESCUE_FIELD(LiquidGunBack);
  RESCUE_FIELD(LiquidGunBack2);
  RESCUE_FIELD(LiquidGunBack3);
  RESCUE_FIELD(LiquidGunBack4);
  RESCUE_FIELD(WaterGunBack);
  RESCUE_FIELD(WaterGunBack2);
  RESCUE_FIELD(WaterGunBack3);
  RESCUE_FIELD(WaterGunBack4);
  RESCUE_FIELD(SoapCleanerColliderObj);
  RESCUE_FIELD(SoapCleanerColliderObj2);
  RESCUE_FIELD(SoapCleanerColliderObj3);
  RESCUE_FIELD(SoapCleanerColliderObj4);
  RESCUE_FIELD(AllPolish);
  RESCUE_FIELD(AllPolish2);
  RESCUE_FIELD(AllPolish3);
  RESCUE_FIELD(AllPolish4);
  RESCUE_FIELD(AllCleaningToolsButton).atLeast(7);
  RESCUE_FIELD(AllCleaningToolsButton2).atLeast(7);
  RESCUE_FIELD(AllCleaningToolsButton3).atLeast(7);
  RESCUE_FIELD(AllCleaningToolsButton4).atLeast(7);
  RESCUE_FIELD(AllCleaningToolSelectedImages).atLeast(7);
  RESCUE_FIELD(AllCleaningToolSelectedImages2).atLeast(7);
  RESCUE_FIELD(AllCleaningToolSelectedImages3).atLeast(7);
  RESCUE_FIELD(AllCleaningToolSelectedImages4).atLeast(7);
  RESCUE_FIELD(TruckCleaningTools).atLeast(7);
  RESCUE_FIELD(TruckCleaningTools2).atLeast(7);
  RESCUE_FIELD(WaterBoatTools3).atLeast(7);
  RESCUE_FIELD(HelicopterTools4).atLeast(7);
  RESCUE_FIELD(AllLeafList).atLeast(1);
  RESCUE_FIELD(AllLeafList2).atLeast(1);
  RESCUE_FIELD(AllLeafList3).atLeast(1);
  RESCUE_FIELD(AllLeafList4).atLeast(1);
  RESCUE_FIELD(AllColoredDirt).atLeast(1);
  RESCUE_FIELD(AllColoredDirt2).atLeast(1);
  RESCUE_FIELD(AllColoredDirt3).atLeast(1);
  RESCUE_FIELD(AllColoredDirt4).atLeast(1);
  RESCUE_FIELD(AllGreyDirt).atLeast(1);
  RESCUE_FIELD(AllGreyDirt2).atLeast(1);
  RESCUE_FIELD(AllGreyDirt3).atLeast(1);
  RESCUE_FIELD(AllGreyDirt4).atLeast(1);
  RESCUE_FIELD(AllSoapApplyObj).atLeast(1);
  RESCUE_FIELD(AllSoapApplyObj2).atLeast(1);
  RESCUE_FIELD(AllSoapApplyObj3).atLeast(1);
  RESCUE_FIELD(AllSoapApplyObj4).atLeast(1);
  RESCUE_FIELD(AllSoapremoveObj).atLeast(1);
  RESCUE_FIELD(AllSoapremoveObj2).atLeast(1);
  RESCUE_FIELD(AllSoapremoveObj3).atLeast(1);
  RESCUE_FIELD(AllSoapremoveObj4).atLeast(1);
  RESCUE_FIELD(PolishObj).atLeast(1);
  RESCUE_FIELD(PolishObj2).atLeast(1);
  RESCUE_FIELD(PolishObj3).atLeast(1);
  RESCUE_FIELD(PolishObj4).atLeast(1);
  RESCUE_FIELD(PolishRemoveObj).atLeast(1);
  RESCUE_FIELD(PolishRemoveObj2).atLeast(1);
  RESCUE_FIELD(PolishRemoveObj3).atLeast(1);
  RESCUE_FIELD(PolishRemoveObj4).atLeast(1);
  RESCUE_FIELD(Tick_Check1).atLeast(6);
  RESCUE_FIELD(Tick_Check2).atLeast(6);
  RESCUE_FIELD(Tick_Check3).atLeast(6);
  RESCUE_FIELD(Tick_Check4).atLeast(6);
  RESCUE_LEAVING_METHOD(SelectionFunction);
  RESCUE_LEAVING_METHOD(CharacterLevel_Method);
  RESCUE_LEAVING_METHOD(BackToLevel_Method);
  RESCUE_METHOD(wait1);
  RESCUE_METHOD(Change_Level);
  RESCUE_METHOD(Change2_Level);
  RESCUE_METHOD(SettingPopUpOn);
  RESCUE_METHOD(Hand_IndicationMethod);
  RESCUE_METHOD(Truck_Done_Method);
  RESCUE_METHOD(CARTruckLoader_Done_Method);
  RESCUE_METHOD(WaterBoat_Done_Method);
  RESCUE_METHOD(Helicopter_Done_Method);
  RESCUE_METHOD(TruckMove_delay);
  RESCUE_METHOD(CarTruckMove_delay);
  RESCUE_METHOD(TruckCleaning_Method);
  RESCUE_METHOD(CarTruckLoaderCleaning_Method);
  RESCUE_METHOD(WaterBoatToolBar_ComingMethod);
  RESCUE_METHOD(HelicopterToolBar_ComingMethod);
  RESCUE_METHOD(ToolBar_ComingMethod);
  RESCUE_METHOD(CarTruckLoaderToolBar_ComingMethod);
  RESCUE_METHOD(Tool_Selection_Method);
  RESCUE_METHOD(Tool_Selection_Method2);
  RESCUE_METHOD(Tool_Selection_Method3);
  RESCUE_METHOD(Tool_Selection_Method4);
  RESCUE_METHOD(Polish_Selection_Method);
  RESCUE_METHOD(Polish_Selection_Method2);
  RESCUE_METHOD(Polish_Selection_Method3);
  RESCUE_METHOD(Polish_Selection_Method4);
  RESCUE_METHOD(ToolBar_ComingMethod2);
  RESCUE_METHOD(CarTruckLoaderToolBar_ComingMethod2);
  RESCUE_METHOD(WaterBoatToolBar_ComingMethod2);
  RESCUE_METHOD(HelicopterToolBar_ComingMethod2);
  RESCUE_METHOD(level_CompleteMethod);
  RESCUE_METHOD(level_CompleteMethod2);
  RESCUE_METHOD(level_CompleteMethod3);
  RESCUE_METHOD(level_CompleteMethod4);
}

namespace {

/// Screens of the four vehicles: repair and cleaning.
constexpr GameObject* GrageScript::*kRepairScreens[] = {&GrageScript::BG2, &GrageScript::BG4,
                                                        &GrageScript::BG6, &GrageScript::BG8};
constexpr GameObject* GrageScript::*kCleaningScreens[] = {&GrageScript::BG3, &GrageScript::BG5,
                                                          &GrageScript::BG7, &GrageScript::BG9};

void show(GameObject* object) {
  if (object) object->setActive(true);
}
void hide(GameObject* object) {
  if (object) object->setActive(false);
}
void play(ParticleEmitter* particle) {
  if (particle) particle->play();
}

}  // namespace

int GrageScript::slotOfLevel(int level) {
  switch (level) {
    case 1:
    case 2:
    case 4:
    case 7:
    case 10:
      return 1;
    case 3:
      return 2;
    case 5:
    case 6:
      return 3;
    case 8:
    case 9:
      return 4;
    default:
      return 0;
  }
}

void GrageScript::start() {
  GameManager& game = *GameManager::Instance();
  Log::info("Selected Level : " + std::to_string(game.SelectedLevel));
  int slot = slotOfLevel(game.SelectedLevel);
  if (!game.GrageSet) {
    // The first visit of a run tidies up, whatever the mission flags say.
    Log::info("Grage__Cleaning");
    showHand(0);
    show(BG1);
    game.GrageSet = true;
  } else if (game.MakingWork) {
    SoundManager::effect(&SoundManager::DragItemToAssembleSound);
    Log::info("Making Work");
    if (slot == 0) return;
    show(this->*kRepairScreens[slot - 1]);
    showHand(2 * slot - 1);
  } else if (game.CleaningWork) {
    Log::info("Cleaning Work");
    if (slot == 0) return;
    show(this->*kCleaningScreens[slot - 1]);
    CleaningSequence(*this, slot).begin();
  }
}

std::optional<VehicleSet> GrageScript::vehicle(int slot) {
  switch (slot) {
    case 1:
      return VehicleSet{.slot = 1,
                        .blowerRing = BlourRound,
                        .liquidGunBack = LiquidGunBack,
                        .waterGunBack = WaterGunBack,
                        .soapTrigger = SoapCleanerColliderObj,
                        .tidyTools = &DragToolsobj,
                        .parts = &AllTruckParts,
                        .counter = &Counter1,
                        .rate = &BarValueIncrease,
                        .toolBar = ToolselectionBar,
                        .polishBar = PolishSelectionBar,
                        .backBar = BackBar,
                        .frontBar = FrontBar,
                        .polishColours = &AllPolish,
                        .toolButtons = &AllCleaningToolsButton,
                        .doneButtonSprites = &AllCleaningToolSelectedImages,
                        .tools = &TruckCleaningTools,
                        .leaves = &AllLeafList,
                        .colouredDirt = &AllColoredDirt,
                        .greyDirt = &AllGreyDirt,
                        .soapSpots = &AllSoapApplyObj,
                        .foam = &AllSoapremoveObj,
                        .polishSpots = &PolishObj,
                        .polishToBuff = &PolishRemoveObj,
                        .ticks = &Tick_Check1};
    case 2:
      return VehicleSet{.slot = 2,
                        .blowerRing = BlourRound2,
                        .liquidGunBack = LiquidGunBack2,
                        .waterGunBack = WaterGunBack2,
                        .soapTrigger = SoapCleanerColliderObj2,
                        .parts = &AllCarloaderTruckParts,
                        .counter = &Counter2,
                        .rate = &BarValueIncrease2,
                        .toolBar = ToolselectionBar2,
                        .polishBar = PolishSelectionBar2,
                        .backBar = BackBar2,
                        .frontBar = FrontBar2,
                        .polishColours = &AllPolish2,
                        .toolButtons = &AllCleaningToolsButton2,
                        .doneButtonSprites = &AllCleaningToolSelectedImages2,
                        .tools = &TruckCleaningTools2,
                        .leaves = &AllLeafList2,
                        .colouredDirt = &AllColoredDirt2,
                        .greyDirt = &AllGreyDirt2,
                        .soapSpots = &AllSoapApplyObj2,
                        .foam = &AllSoapremoveObj2,
                        .polishSpots = &PolishObj2,
                        .polishToBuff = &PolishRemoveObj2,
                        .ticks = &Tick_Check2};
    case 3:
      return VehicleSet{.slot = 3,
                        .blowerRing = BlourRound3,
                        .liquidGunBack = LiquidGunBack3,
                        .waterGunBack = WaterGunBack3,
                        .soapTrigger = SoapCleanerColliderObj3,
                        .parts = &AllWaterBoatsParts,
                        .counter = &Counter3,
                        .rate = &BarValueIncrease3,
                        .toolBar = ToolselectionBar3,
                        .polishBar = PolishSelectionBar3,
                        .backBar = BackBar3,
                        .frontBar = FrontBar3,
                        .polishColours = &AllPolish3,
                        .toolButtons = &AllCleaningToolsButton3,
                        .doneButtonSprites = &AllCleaningToolSelectedImages3,
                        .tools = &WaterBoatTools3,
                        .leaves = &AllLeafList3,
                        .colouredDirt = &AllColoredDirt3,
                        .greyDirt = &AllGreyDirt3,
                        .soapSpots = &AllSoapApplyObj3,
                        .foam = &AllSoapremoveObj3,
                        .polishSpots = &PolishObj3,
                        .polishToBuff = &PolishRemoveObj3,
                        .ticks = &Tick_Check3};
    case 4:
      return VehicleSet{.slot = 4,
                        .blowerRing = BlourRound4,
                        .liquidGunBack = LiquidGunBack4,
                        .waterGunBack = WaterGunBack4,
                        .soapTrigger = SoapCleanerColliderObj4,
                        .parts = &AllHelicopterParts,
                        .counter = &Counter4,
                        .rate = &BarValueIncrease4,
                        .toolBar = ToolselectionBar4,
                        .polishBar = PolishSelectionBar4,
                        .backBar = BackBar4,
                        .frontBar = FrontBar4,
                        .polishColours = &AllPolish4,
                        .toolButtons = &AllCleaningToolsButton4,
                        .doneButtonSprites = &AllCleaningToolSelectedImages4,
                        .tools = &HelicopterTools4,
                        .leaves = &AllLeafList4,
                        .colouredDirt = &AllColoredDirt4,
                        .greyDirt = &AllGreyDirt4,
                        .soapSpots = &AllSoapApplyObj4,
                        .foam = &AllSoapremoveObj4,
                        .polishSpots = &PolishObj4,
                        .polishToBuff = &PolishRemoveObj4,
                        .ticks = &Tick_Check4};
    default:
      return std::nullopt;
  }
}

void GrageScript::leave(const char* scene) { LoadingMenuScene::GoTo(scene); }

void GrageScript::SelectionFunction() {
  SoundManager::effect(&SoundManager::ClickSound);
  startRoutine(wait1());
}
void GrageScript::CharacterLevel_Method() { startRoutine(Change_Level()); }
void GrageScript::BackToLevel_Method() { startRoutine(Change2_Level()); }

// Each press starts its own routine; a second press loads the loading screen again after the first.
Routine GrageScript::wait1() {
  co_await Wait{0.5};
  leave("FireTruckGrageScene");
}
Routine GrageScript::Change_Level() {
  co_await Wait{1};
  leave("CharacterSelection");
}
Routine GrageScript::Change2_Level() {
  co_await Wait{1};
  leave("LevelSelection");
}

void GrageScript::SettingPopUpOn() { SoundSetting::SettingPopUpOn(Settingpanel); }

void GrageScript::Hand_IndicationMethod() { HintHands::hideAll(HandIndications); }

void GrageScript::showHand(int index) {
  if (index >= 0 && index < static_cast<int>(HandIndications.size())) show(HandIndications[index]);
}

void GrageScript::finishTruck(const Repaired& truck) {
  for (GameObject* o : truck.hidden) hide(o);
  for (GameObject* o : truck.shown) show(o);
  // One drive-away routine per window, each started when its window is filled.
  for (GameObject* window : TruclWindows) {
    auto* image = window ? window->getComponent<Image>() : nullptr;
    if (!image) continue;
    Tweens::fill(*image, 1, 2).setEase(Ease::Linear).onComplete([this, go = truck.driveAway] {
      startRoutine((this->*go)());
    });
  }
}

void GrageScript::Truck_Done_Method() {
  finishTruck({.hidden = {Obj1, obj2, obj3},
               .shown = {Tire1, Tire2, Tire3},
               .driveAway = &GrageScript::TruckMove_delay});
}

void GrageScript::CARTruckLoader_Done_Method() {
  finishTruck({.hidden = {CarloaderObj1, Carloaderobj2},
               .shown = {CarloaderTire1, CarloaderTire2},
               .driveAway = &GrageScript::CarTruckMove_delay});
}

void GrageScript::WaterBoat_Done_Method() { sequenceComplete(); }
void GrageScript::Helicopter_Done_Method() { sequenceComplete(); }

void GrageScript::sequenceComplete() {
  ButtonSlide::bringIn(CharacterSelectionBtn);
  play(LevelParticle);
  SoundManager::effect(&SoundManager::LevelCompleteSound1);
}

Routine GrageScript::TruckMove_delay() {
  return driveAway({.truck = FireTruck,
                    .to = {2500, 52, 0},
                    .tyres = {{Tire1, "Tire1"}, {Tire2, "Tire2"}, {Tire3, "Tire3"}},
                    .soundFirst = true});
}

Routine GrageScript::CarTruckMove_delay() {
  return driveAway({.truck = TruckCarLoader,
                    .to = {2500, -62, 0},
                    .tyres = {{CarloaderTire1, "Tire1"}, {CarloaderTire2, "Tire2"}},
                    .soundFirst = false});
}

Routine GrageScript::driveAway(DriveAway plan) {
  if (plan.soundFirst) SoundManager::effect(&SoundManager::LevelCompleteSound1);
  co_await Wait{2};
  if (plan.truck) Tweens::localMove(plan.truck->transform(), plan.to, 10);
  for (auto [tyre, preset] : plan.tyres)
    if (tyre) PresetAnimation::restartById(*tyre, preset);
  ButtonSlide::bringIn(CharacterSelectionBtn);
  play(LevelParticle);
  if (!plan.soundFirst) SoundManager::effect(&SoundManager::LevelCompleteSound1);
}

void GrageScript::repairDone(int slot) {
  switch (slot) {
    case 1:
      return Truck_Done_Method();
    case 2:
      return CARTruckLoader_Done_Method();
    case 3:
      return WaterBoat_Done_Method();
    case 4:
      return Helicopter_Done_Method();
    default:
      return;
  }
}

void GrageScript::TruckCleaning_Method() { CleaningSequence(*this, 1).begin(); }
void GrageScript::CarTruckLoaderCleaning_Method() { CleaningSequence(*this, 2).begin(); }
void GrageScript::WaterBoatToolBar_ComingMethod() { CleaningSequence(*this, 3).toolBarIn(); }
void GrageScript::HelicopterToolBar_ComingMethod() { CleaningSequence(*this, 4).toolBarIn(); }
void GrageScript::ToolBar_ComingMethod() { CleaningSequence(*this, 1).toolBarIn(); }
void GrageScript::CarTruckLoaderToolBar_ComingMethod() { CleaningSequence(*this, 2).toolBarIn(); }
void GrageScript::Tool_Selection_Method() { CleaningSequence(*this, 1).toolChosen(); }
void GrageScript::Tool_Selection_Method2() { CleaningSequence(*this, 2).toolChosen(); }
void GrageScript::Tool_Selection_Method3() { CleaningSequence(*this, 3).toolChosen(); }
void GrageScript::Tool_Selection_Method4() { CleaningSequence(*this, 4).toolChosen(); }
void GrageScript::Polish_Selection_Method(int index) { CleaningSequence(*this, 1).polishChosen(index); }
void GrageScript::Polish_Selection_Method2(int index) { CleaningSequence(*this, 2).polishChosen(index); }
void GrageScript::Polish_Selection_Method3(int index) { CleaningSequence(*this, 3).polishChosen(index); }
void GrageScript::Polish_Selection_Method4(int index) { CleaningSequence(*this, 4).polishChosen(index); }
void GrageScript::ToolBar_ComingMethod2() { CleaningSequence(*this, 1).stepFinished(); }
void GrageScript::CarTruckLoaderToolBar_ComingMethod2() { CleaningSequence(*this, 2).stepFinished(); }
void GrageScript::WaterBoatToolBar_ComingMethod2() { CleaningSequence(*this, 3).stepFinished(); }
void GrageScript::HelicopterToolBar_ComingMethod2() { CleaningSequence(*this, 4).stepFinished(); }
void GrageScript::level_CompleteMethod() { CleaningSequence(*this, 1).complete(); }
void GrageScript::level_CompleteMethod2() { CleaningSequence(*this, 2).complete(); }
void GrageScript::level_CompleteMethod3() { CleaningSequence(*this, 3).complete(); }
void GrageScript::level_CompleteMethod4() { CleaningSequence(*this, 4).complete(); }

void GrageScript::cleaningStepFinished(int slot) {
  switch (slot) {
    case 1:
      return ToolBar_ComingMethod2();
    case 2:
      return CarTruckLoaderToolBar_ComingMethod2();
    case 3:
      return WaterBoatToolBar_ComingMethod2();
    case 4:
      return HelicopterToolBar_ComingMethod2();
    default:
      return;
  }
}

void GrageScript::cleaningComplete(int slot) {
  switch (slot) {
    case 1:
      return level_CompleteMethod();
    case 2:
      return level_CompleteMethod2();
    case 3:
      return level_CompleteMethod3();
    case 4:
      return level_CompleteMethod4();
    default:
      return;
  }
}

void GrageScript::toolPressed(GrageToolDrag& tool) { runToolEffect(tool, true); }
void GrageScript::toolReleased(GrageToolDrag& tool) { runToolEffect(tool, false); }

void GrageScript::runToolEffect(GrageToolDrag& tool, bool held) {
  const ToolEffect* effect = ToolEffect::of(tool.gameObject().name);
  std::optional<VehicleSet> set = vehicle(static_cast<int>(tool.Level));  // NoNeed (0) is no vehicle
  if (effect && set) effect->run(tool.gameObject(), *set, held);
}
