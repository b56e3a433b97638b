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
  c.staticField("instance", &GrageScript::instance);
  c.field("BG1", &GrageScript::BG1);
  c.field("BG2", &GrageScript::BG2);
  c.field("BG3", &GrageScript::BG3);
  c.field("BG4", &GrageScript::BG4);
  c.field("BG5", &GrageScript::BG5);
  c.field("BG6", &GrageScript::BG6);
  c.field("BG7", &GrageScript::BG7);
  c.field("BG8", &GrageScript::BG8);
  c.field("BG9", &GrageScript::BG9);
  c.field("Settingpanel", &GrageScript::Settingpanel);
  c.field("FirstGrageBtn", &GrageScript::FirstGrageBtn);
  c.field("CharacterSelectionBtn", &GrageScript::CharacterSelectionBtn);
  c.field("BackToLevelSelectionBtn", &GrageScript::BackToLevelSelectionBtn);
  c.field("particleSystem", &GrageScript::particleSystem);
  c.field("particleSystemTransform", &GrageScript::particleSystemTransform);
  c.field("TaskParticle", &GrageScript::TaskParticle);
  c.field("LevelParticle", &GrageScript::LevelParticle);
  c.field("DragToolsobj", &GrageScript::DragToolsobj);
  c.field("PlaceToolsobj", &GrageScript::PlaceToolsobj);
  c.field("HandIndications", &GrageScript::HandIndications);
  c.field("WaterBoat", &GrageScript::WaterBoat);
  c.field("WaterBoat2", &GrageScript::WaterBoat2);
  c.field("Helicopter", &GrageScript::Helicopter);
  c.field("Helicopter2", &GrageScript::Helicopter2);
  c.field("AllTruckParts", &GrageScript::AllTruckParts);
  c.field("AllCarloaderTruckParts", &GrageScript::AllCarloaderTruckParts);
  c.field("AllWaterBoatsParts", &GrageScript::AllWaterBoatsParts);
  c.field("AllHelicopterParts", &GrageScript::AllHelicopterParts);
  c.field("FireTruck", &GrageScript::FireTruck);
  c.field("TruckCarLoader", &GrageScript::TruckCarLoader);
  c.field("Tire1", &GrageScript::Tire1);
  c.field("Tire2", &GrageScript::Tire2);
  c.field("Tire3", &GrageScript::Tire3);
  c.field("CarloaderTire1", &GrageScript::CarloaderTire1);
  c.field("CarloaderTire2", &GrageScript::CarloaderTire2);
  c.field("Obj1", &GrageScript::Obj1);
  c.field("obj2", &GrageScript::obj2);
  c.field("obj3", &GrageScript::obj3);
  c.field("CarloaderObj1", &GrageScript::CarloaderObj1);
  c.field("Carloaderobj2", &GrageScript::Carloaderobj2);
  c.field("TruclWindows", &GrageScript::TruclWindows);
  c.field("Counter1", &GrageScript::Counter1);
  c.field("Counter2", &GrageScript::Counter2);
  c.field("Counter3", &GrageScript::Counter3);
  c.field("Counter4", &GrageScript::Counter4);
  c.field("BarValueIncrease", &GrageScript::BarValueIncrease);
  c.field("BarValueIncrease2", &GrageScript::BarValueIncrease2);
  c.field("BarValueIncrease3", &GrageScript::BarValueIncrease3);
  c.field("BarValueIncrease4", &GrageScript::BarValueIncrease4);
  c.field("FireTruck2", &GrageScript::FireTruck2);
  c.field("NewTire1", &GrageScript::NewTire1);
  c.field("NewTire2", &GrageScript::NewTire2);
  c.field("NewTire3", &GrageScript::NewTire3);
  c.field("CarloaderTruck2", &GrageScript::CarloaderTruck2);
  c.field("LoaderTire1", &GrageScript::LoaderTire1);
  c.field("LoaderTire2", &GrageScript::LoaderTire2);
  c.field("ToolselectionBar", &GrageScript::ToolselectionBar);
  c.field("ToolselectionBar2", &GrageScript::ToolselectionBar2);
  c.field("ToolselectionBar3", &GrageScript::ToolselectionBar3);
  c.field("ToolselectionBar4", &GrageScript::ToolselectionBar4);
  c.field("PolishSelectionBar", &GrageScript::PolishSelectionBar);
  c.field("PolishSelectionBar2", &GrageScript::PolishSelectionBar2);
  c.field("PolishSelectionBar3", &GrageScript::PolishSelectionBar3);
  c.field("PolishSelectionBar4", &GrageScript::PolishSelectionBar4);
  c.field("BackBar", &GrageScript::BackBar);
  c.field("BackBar2", &GrageScript::BackBar2);
  c.field("BackBar3", &GrageScript::BackBar3);
  c.field("BackBar4", &GrageScript::BackBar4);
  c.field("FrontBar", &GrageScript::FrontBar);
  c.field("FrontBar2", &GrageScript::FrontBar2);
  c.field("FrontBar3", &GrageScript::FrontBar3);
  c.field("FrontBar4", &GrageScript::FrontBar4);
  c.field("BlourRound", &GrageScript::BlourRound);
  c.field("BlourRound2", &GrageScript::BlourRound2);
  c.field("BlourRound3", &GrageScript::BlourRound3);
  c.field("BlourRound4", &GrageScript::BlourRound4);
  c.field("LiquidGunBack", &GrageScript::LiquidGunBack);
  c.field("LiquidGunBack2", &GrageScript::LiquidGunBack2);
  c.field("LiquidGunBack3", &GrageScript::LiquidGunBack3);
  c.field("LiquidGunBack4", &GrageScript::LiquidGunBack4);
  c.field("WaterGunBack", &GrageScript::WaterGunBack);
  c.field("WaterGunBack2", &GrageScript::WaterGunBack2);
  c.field("WaterGunBack3", &GrageScript::WaterGunBack3);
  c.field("WaterGunBack4", &GrageScript::WaterGunBack4);
  c.field("SoapCleanerColliderObj", &GrageScript::SoapCleanerColliderObj);
  c.field("SoapCleanerColliderObj2", &GrageScript::SoapCleanerColliderObj2);
  c.field("SoapCleanerColliderObj3", &GrageScript::SoapCleanerColliderObj3);
  c.field("SoapCleanerColliderObj4", &GrageScript::SoapCleanerColliderObj4);
  c.field("AllPolish", &GrageScript::AllPolish);
  c.field("AllPolish2", &GrageScript::AllPolish2);
  c.field("AllPolish3", &GrageScript::AllPolish3);
  c.field("AllPolish4", &GrageScript::AllPolish4);
  c.field("AllCleaningToolsButton", &GrageScript::AllCleaningToolsButton);
  c.field("AllCleaningToolsButton2", &GrageScript::AllCleaningToolsButton2);
  c.field("AllCleaningToolsButton3", &GrageScript::AllCleaningToolsButton3);
  c.field("AllCleaningToolsButton4", &GrageScript::AllCleaningToolsButton4);
  c.field("AllCleaningToolSelectedImages", &GrageScript::AllCleaningToolSelectedImages);
  c.field("AllCleaningToolSelectedImages2", &GrageScript::AllCleaningToolSelectedImages2);
  c.field("AllCleaningToolSelectedImages3", &GrageScript::AllCleaningToolSelectedImages3);
  c.field("AllCleaningToolSelectedImages4", &GrageScript::AllCleaningToolSelectedImages4);
  c.field("TruckCleaningTools", &GrageScript::TruckCleaningTools);
  c.field("TruckCleaningTools2", &GrageScript::TruckCleaningTools2);
  c.field("WaterBoatTools3", &GrageScript::WaterBoatTools3);
  c.field("HelicopterTools4", &GrageScript::HelicopterTools4);
  c.field("AllLeafList", &GrageScript::AllLeafList);
  c.field("AllLeafList2", &GrageScript::AllLeafList2);
  c.field("AllLeafList3", &GrageScript::AllLeafList3);
  c.field("AllLeafList4", &GrageScript::AllLeafList4);
  c.field("AllColoredDirt", &GrageScript::AllColoredDirt);
  c.field("AllColoredDirt2", &GrageScript::AllColoredDirt2);
  c.field("AllColoredDirt3", &GrageScript::AllColoredDirt3);
  c.field("AllColoredDirt4", &GrageScript::AllColoredDirt4);
  c.field("AllGreyDirt", &GrageScript::AllGreyDirt);
  c.field("AllGreyDirt2", &GrageScript::AllGreyDirt2);
  c.field("AllGreyDirt3", &GrageScript::AllGreyDirt3);
  c.field("AllGreyDirt4", &GrageScript::AllGreyDirt4);
  c.field("AllSoapApplyObj", &GrageScript::AllSoapApplyObj);
  c.field("AllSoapApplyObj2", &GrageScript::AllSoapApplyObj2);
  c.field("AllSoapApplyObj3", &GrageScript::AllSoapApplyObj3);
  c.field("AllSoapApplyObj4", &GrageScript::AllSoapApplyObj4);
  c.field("AllSoapremoveObj", &GrageScript::AllSoapremoveObj);
  c.field("AllSoapremoveObj2", &GrageScript::AllSoapremoveObj2);
  c.field("AllSoapremoveObj3", &GrageScript::AllSoapremoveObj3);
  c.field("AllSoapremoveObj4", &GrageScript::AllSoapremoveObj4);
  c.field("PolishObj", &GrageScript::PolishObj);
  c.field("PolishObj2", &GrageScript::PolishObj2);
  c.field("PolishObj3", &GrageScript::PolishObj3);
  c.field("PolishObj4", &GrageScript::PolishObj4);
  c.field("PolishRemoveObj", &GrageScript::PolishRemoveObj);
  c.field("PolishRemoveObj2", &GrageScript::PolishRemoveObj2);
  c.field("PolishRemoveObj3", &GrageScript::PolishRemoveObj3);
  c.field("PolishRemoveObj4", &GrageScript::PolishRemoveObj4);
  c.field("Tick_Check1", &GrageScript::Tick_Check1);
  c.field("Tick_Check2", &GrageScript::Tick_Check2);
  c.field("Tick_Check3", &GrageScript::Tick_Check3);
  c.field("Tick_Check4", &GrageScript::Tick_Check4);
  c.method("SelectionFunction", &GrageScript::SelectionFunction);
  c.method("CharacterLevel_Method", &GrageScript::CharacterLevel_Method);
  c.method("BackToLevel_Method", &GrageScript::BackToLevel_Method);
  c.method("wait1", &GrageScript::wait1);
  c.method("Change_Level", &GrageScript::Change_Level);
  c.method("Change2_Level", &GrageScript::Change2_Level);
  c.method("SettingPopUpOn", &GrageScript::SettingPopUpOn);
  c.method("Hand_IndicationMethod", &GrageScript::Hand_IndicationMethod);
  c.method("Truck_Done_Method", &GrageScript::Truck_Done_Method);
  c.method("CARTruckLoader_Done_Method", &GrageScript::CARTruckLoader_Done_Method);
  c.method("WaterBoat_Done_Method", &GrageScript::WaterBoat_Done_Method);
  c.method("Helicopter_Done_Method", &GrageScript::Helicopter_Done_Method);
  c.method("TruckMove_delay", &GrageScript::TruckMove_delay);
  c.method("CarTruckMove_delay", &GrageScript::CarTruckMove_delay);
  c.method("TruckCleaning_Method", &GrageScript::TruckCleaning_Method);
  c.method("CarTruckLoaderCleaning_Method", &GrageScript::CarTruckLoaderCleaning_Method);
  c.method("WaterBoatToolBar_ComingMethod", &GrageScript::WaterBoatToolBar_ComingMethod);
  c.method("HelicopterToolBar_ComingMethod", &GrageScript::HelicopterToolBar_ComingMethod);
  c.method("ToolBar_ComingMethod", &GrageScript::ToolBar_ComingMethod);
  c.method("CarTruckLoaderToolBar_ComingMethod", &GrageScript::CarTruckLoaderToolBar_ComingMethod);
  c.method("Tool_Selection_Method", &GrageScript::Tool_Selection_Method);
  c.method("Tool_Selection_Method2", &GrageScript::Tool_Selection_Method2);
  c.method("Tool_Selection_Method3", &GrageScript::Tool_Selection_Method3);
  c.method("Tool_Selection_Method4", &GrageScript::Tool_Selection_Method4);
  c.method("Polish_Selection_Method", &GrageScript::Polish_Selection_Method);
  c.method("Polish_Selection_Method2", &GrageScript::Polish_Selection_Method2);
  c.method("Polish_Selection_Method3", &GrageScript::Polish_Selection_Method3);
  c.method("Polish_Selection_Method4", &GrageScript::Polish_Selection_Method4);
  c.method("ToolBar_ComingMethod2", &GrageScript::ToolBar_ComingMethod2);
  c.method("CarTruckLoaderToolBar_ComingMethod2", &GrageScript::CarTruckLoaderToolBar_ComingMethod2);
  c.method("WaterBoatToolBar_ComingMethod2", &GrageScript::WaterBoatToolBar_ComingMethod2);
  c.method("HelicopterToolBar_ComingMethod2", &GrageScript::HelicopterToolBar_ComingMethod2);
  c.method("level_CompleteMethod", &GrageScript::level_CompleteMethod);
  c.method("level_CompleteMethod2", &GrageScript::level_CompleteMethod2);
  c.method("level_CompleteMethod3", &GrageScript::level_CompleteMethod3);
  c.method("level_CompleteMethod4", &GrageScript::level_CompleteMethod4);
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

void GrageScript::awake() { instance = this; }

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
  instance = this;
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
  constexpr void (GrageScript::*kByVehicle[])() = {
      &GrageScript::ToolBar_ComingMethod2, &GrageScript::CarTruckLoaderToolBar_ComingMethod2,
      &GrageScript::WaterBoatToolBar_ComingMethod2, &GrageScript::HelicopterToolBar_ComingMethod2};
  if (slot >= 1 && slot <= 4) (this->*kByVehicle[slot - 1])();
}

void GrageScript::cleaningComplete(int slot) {
  constexpr void (GrageScript::*kByVehicle[])() = {
      &GrageScript::level_CompleteMethod, &GrageScript::level_CompleteMethod2,
      &GrageScript::level_CompleteMethod3, &GrageScript::level_CompleteMethod4};
  if (slot >= 1 && slot <= 4) (this->*kByVehicle[slot - 1])();
}

void GrageScript::toolPressed(GrageToolDrag& tool) { runToolEffect(tool, true); }
void GrageScript::toolReleased(GrageToolDrag& tool) { runToolEffect(tool, false); }

void GrageScript::runToolEffect(GrageToolDrag& tool, bool held) {
  const ToolEffect* effect = ToolEffect::of(tool.gameObject().name);
  std::optional<VehicleSet> set = vehicle(static_cast<int>(tool.Level));  // NoNeed (0) is no vehicle
  if (effect && set) effect->run(tool.gameObject(), *set, held);
}
