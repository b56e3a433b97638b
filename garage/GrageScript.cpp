/*
 * Ties the garage scene's numbered fields to the four vehicles and opens the work that is due.
 * Constant tables indexed by `Vehicle` hold, for each role, the field, the registered method name
 * and the repair plan; `vehicle` turns one column entry per role into a `VehicleSet` that the
 * cleaning, the repair screens and the tool effects share. On entry `start` chooses between
 * tidying up, repair and cleaning. From there the registered methods drive the scene: cleaning
 * steps go to a short-lived `CleaningSequence`, and a finished repair goes through `repairDone` to
 * the button that leads on.
 */
#include "garage/GrageScript.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "frame/ButtonSlide.h"
#include "frame/GameManager.h"
#include "frame/LoadingMenuScene.h"
#include "frame/Missions.h"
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

namespace {

using G = GrageScript;

/// The numbered fields of the four vehicles, by role: each row holds a role's field of the
/// fire truck, the car-loader truck, the water boat and the helicopter.
struct VehicleFields {
  // Pointers to members, not to objects, so the table can be a compile-time constant; `vehicle`
  // applies them to a live garage.
  template <class T>
  using Column = PerVehicle<T G::*>;

  // Repair and cleaning screens alternate in the numbering: 2 and 3 for the fire truck, 4 and 5
  // for the car loader, and so on. `BG1` is not here because the tidy-up belongs to no vehicle.
  Column<GameObject*> repairScreen{&G::BG2, &G::BG4, &G::BG6, &G::BG8};
  Column<GameObject*> cleaningScreen{&G::BG3, &G::BG5, &G::BG7, &G::BG9};
  Column<GameObject*> blowerRing{&G::BlourRound, &G::BlourRound2, &G::BlourRound3, &G::BlourRound4};
  Column<GameObject*> liquidGunBack{&G::LiquidGunBack, &G::LiquidGunBack2, &G::LiquidGunBack3,
                                    &G::LiquidGunBack4};
  Column<GameObject*> waterGunBack{&G::WaterGunBack, &G::WaterGunBack2, &G::WaterGunBack3, &G::WaterGunBack4};
  Column<GameObject*> soapTrigger{&G::SoapCleanerColliderObj, &G::SoapCleanerColliderObj2,
                                  &G::SoapCleanerColliderObj3, &G::SoapCleanerColliderObj4};
  // Only the first vehicle has a list here; for the others `vehicle` hands out a null pointer,
  // which users of the set must expect.
  Column<ObjectList> tidyTools{&G::DragToolsobj, nullptr, nullptr, nullptr};
  Column<ObjectList> parts{&G::AllTruckParts, &G::AllCarloaderTruckParts, &G::AllWaterBoatsParts,
                           &G::AllHelicopterParts};
  // The cleaning's place in its seven steps, read and moved on by `CleaningSequence` through a
  // pointer.
  Column<int> counter{&G::Counter1, &G::Counter2, &G::Counter3, &G::Counter4};
  // Fill per second of the current cleaning step, written when the step is armed.
  Column<float> rate{&G::BarValueIncrease, &G::BarValueIncrease2, &G::BarValueIncrease3,
                     &G::BarValueIncrease4};
  Column<GameObject*> toolBar{&G::ToolselectionBar, &G::ToolselectionBar2, &G::ToolselectionBar3,
                              &G::ToolselectionBar4};
  Column<GameObject*> polishBar{&G::PolishSelectionBar, &G::PolishSelectionBar2, &G::PolishSelectionBar3,
                                &G::PolishSelectionBar4};
  Column<GameObject*> backBar{&G::BackBar, &G::BackBar2, &G::BackBar3, &G::BackBar4};
  Column<GameObject*> frontBar{&G::FrontBar, &G::FrontBar2, &G::FrontBar3, &G::FrontBar4};
  Column<std::vector<Sprite>> polishColours{&G::AllPolish, &G::AllPolish2, &G::AllPolish3, &G::AllPolish4};
  Column<ObjectList> toolButtons{&G::AllCleaningToolsButton, &G::AllCleaningToolsButton2,
                                 &G::AllCleaningToolsButton3, &G::AllCleaningToolsButton4};
  Column<std::vector<Sprite>> doneButtonSprites{
      &G::AllCleaningToolSelectedImages, &G::AllCleaningToolSelectedImages2,
      &G::AllCleaningToolSelectedImages3, &G::AllCleaningToolSelectedImages4};
  // The boat's and the helicopter's lists break the naming pattern but keep the vehicle's digit.
  // The cleaning removes a tool from the front after each step, so these lists shrink as it goes
  // on.
  Column<ObjectList> tools{&G::TruckCleaningTools, &G::TruckCleaningTools2, &G::WaterBoatTools3,
                           &G::HelicopterTools4};
  // From here to `polishToBuff` the roles stand in the order of cleaning steps 0 to 6.
  Column<ObjectList> leaves{&G::AllLeafList, &G::AllLeafList2, &G::AllLeafList3, &G::AllLeafList4};
  Column<ObjectList> colouredDirt{&G::AllColoredDirt, &G::AllColoredDirt2, &G::AllColoredDirt3,
                                  &G::AllColoredDirt4};
  Column<ObjectList> greyDirt{&G::AllGreyDirt, &G::AllGreyDirt2, &G::AllGreyDirt3, &G::AllGreyDirt4};
  Column<ObjectList> soapSpots{&G::AllSoapApplyObj, &G::AllSoapApplyObj2, &G::AllSoapApplyObj3,
                               &G::AllSoapApplyObj4};
  Column<ObjectList> foam{&G::AllSoapremoveObj, &G::AllSoapremoveObj2, &G::AllSoapremoveObj3,
                          &G::AllSoapremoveObj4};
  Column<ObjectList> polishSpots{&G::PolishObj, &G::PolishObj2, &G::PolishObj3, &G::PolishObj4};
  Column<ObjectList> polishToBuff{&G::PolishRemoveObj, &G::PolishRemoveObj2, &G::PolishRemoveObj3,
                                  &G::PolishRemoveObj4};
  // One tick for each of steps 0 to 5; the last step shows none.
  Column<ObjectList> ticks{&G::Tick_Check1, &G::Tick_Check2, &G::Tick_Check3, &G::Tick_Check4};
};
constexpr VehicleFields kFields;

/// The names the scene and the driver call each vehicle's steps by.
struct VehicleStepNames {
  // These strings are the registered names, so each must match what the scene files and the driver
  // use, uneven spelling included.
  PerVehicle<const char*> repairDone{"Truck_Done_Method", "CARTruckLoader_Done_Method",
                                     "WaterBoat_Done_Method", "Helicopter_Done_Method"};
  PerVehicle<const char*> cleaningOpens{"TruckCleaning_Method", "CarTruckLoaderCleaning_Method",
                                        "WaterBoatToolBar_ComingMethod", "HelicopterToolBar_ComingMethod"};
  // The trucks' tool bar comes after their drive-in; the boat's and the helicopter's opens their cleaning.
  PerVehicle<const char*> toolBarIn{"ToolBar_ComingMethod", "CarTruckLoaderToolBar_ComingMethod", nullptr,
                                    nullptr};
  PerVehicle<const char*> toolButton{"Tool_Selection_Method", "Tool_Selection_Method2",
                                     "Tool_Selection_Method3", "Tool_Selection_Method4"};
  PerVehicle<const char*> polishButton{"Polish_Selection_Method", "Polish_Selection_Method2",
                                       "Polish_Selection_Method3", "Polish_Selection_Method4"};
  // Close to the `toolBarIn` names but a different step: `ToolBar_ComingMethod` only slides the
  // fire truck's bar in, while `ToolBar_ComingMethod2` ends a step, sends the tool away and then
  // brings the bar back.
  PerVehicle<const char*> stepFinished{"ToolBar_ComingMethod2", "CarTruckLoaderToolBar_ComingMethod2",
                                       "WaterBoatToolBar_ComingMethod2", "HelicopterToolBar_ComingMethod2"};
  PerVehicle<const char*> cleaningComplete{"level_CompleteMethod", "level_CompleteMethod2",
                                           "level_CompleteMethod3", "level_CompleteMethod4"};
};
constexpr VehicleStepNames kStepNames;

// The registered methods receive no vehicle, so it is fixed as a template argument.
// `Tool_Selection_Method3`, for example, becomes `toolChosen` for the water boat.
template <Vehicle V>
void describeStepsOf(ClassBuilder<G>& c) {
  using S = CleaningSequence;
  c.method(kStepNames.repairDone[V], &G::repairDoneOf<V>);
  c.method(kStepNames.cleaningOpens[V], &G::cleaningStepOf<&S::begin, V>);
  // A null name means the vehicle has no separate method for this, and nothing is registered.
  if (kStepNames.toolBarIn[V]) c.method(kStepNames.toolBarIn[V], &G::cleaningStepOf<&S::toolBarIn, V>);
  c.method(kStepNames.toolButton[V], &G::cleaningStepOf<&S::toolChosen, V>);
  // The one step that takes an argument, the index of the chosen polish colour.
  c.method(kStepNames.polishButton[V], &G::cleaningStepWithIndexOf<&S::polishChosen, V>);
  c.method(kStepNames.stepFinished[V], &G::cleaningStepOf<&S::stepFinished, V>);
  c.method(kStepNames.cleaningComplete[V], &G::cleaningStepOf<&S::complete, V>);
}

// A template argument must be a constant, so an ordinary loop over the vehicles would not compile.
// The index sequence expands into one `describeStepsOf` call for each entry of `kAllVehicles`, in
// order.
void describeVehicleSteps(ClassBuilder<G>& c) {
  [&c]<int... I>(std::integer_sequence<int, I...>) { (describeStepsOf<kAllVehicles[I]>(c), ...); }
  (std::make_integer_sequence<int, kVehicleCount>{});
}

/// How a repaired truck is finished: broken parts hidden, new tyres shown, and the routine that
/// drives it away once a window is filled. The boat and the helicopter have none.
struct Repair {
  // Unused places stay null and are skipped: the car loader fills two of the three in each array.
  std::array<GameObject * G::*, 3> hidden{}, shown{};
  // Null marks a vehicle that does not drive away, and `repairDone` decides by it.
  Routine (G::*driveAway)() = nullptr;
};
// Rows in the order of `Vehicle`; the two empty ones are the boat and the helicopter.
constexpr PerVehicle<Repair> kRepairs{
    {{&G::Obj1, &G::obj2, &G::obj3}, {&G::Tire1, &G::Tire2, &G::Tire3}, &G::TruckMove_delay},
    {{&G::CarloaderObj1, &G::Carloaderobj2},
     {&G::CarloaderTire1, &G::CarloaderTire2},
     &G::CarTruckMove_delay},
    {},
    {}};

// Like `hide` and `play` below, it accepts null, so an object left unset in the scene is passed
// over.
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

// Fields and methods are registered under their C++ names, so renaming a member also changes the
// name that scene data must use. `atLeast` states the shortest list the code can work with.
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
  // With four vehicles this asks for 9 entries, indices 0 to 8.
  RESCUE_FIELD(HandIndications).atLeast(1 + 2 * kVehicleCount);  // the tidy-up, then each vehicle's two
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
  // Shared by both trucks: `repairDone` fills these same windows whichever of the two was
  // repaired.
  RESCUE_FIELD(TruclWindows).atLeast(1);
  // A cleaning has to begin with its counter at 0: the tool bar first wakes button 0, but the
  // press takes its step from the counter.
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
  // Seven, one per cleaning step, as the buttons are looked up by step number. The sprites of the
  // finished buttons below follow the same numbering.
  RESCUE_FIELD(AllCleaningToolsButton).atLeast(7);
  RESCUE_FIELD(AllCleaningToolsButton2).atLeast(7);
  RESCUE_FIELD(AllCleaningToolsButton3).atLeast(7);
  RESCUE_FIELD(AllCleaningToolsButton4).atLeast(7);
  RESCUE_FIELD(AllCleaningToolSelectedImages).atLeast(7);
  RESCUE_FIELD(AllCleaningToolSelectedImages2).atLeast(7);
  RESCUE_FIELD(AllCleaningToolSelectedImages3).atLeast(7);
  RESCUE_FIELD(AllCleaningToolSelectedImages4).atLeast(7);
  // One tool for each step. The list is used up from the front, so its order is the order of the
  // steps.
  RESCUE_FIELD(TruckCleaningTools).atLeast(7);
  RESCUE_FIELD(TruckCleaningTools2).atLeast(7);
  RESCUE_FIELD(WaterBoatTools3).atLeast(7);
  RESCUE_FIELD(HelicopterTools4).atLeast(7);
  // From here on the lists hold what each cleaning step arms; their length is free, as the whole
  // list is armed together.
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
  // Six are enough, since `complete` ends step 6 without a tick.
  RESCUE_FIELD(Tick_Check1).atLeast(6);
  RESCUE_FIELD(Tick_Check2).atLeast(6);
  RESCUE_FIELD(Tick_Check3).atLeast(6);
  RESCUE_FIELD(Tick_Check4).atLeast(6);
  // These three start a routine that ends by loading another scene.
  RESCUE_LEAVING_METHOD(SelectionFunction);
  RESCUE_LEAVING_METHOD(CharacterLevel_Method);
  RESCUE_LEAVING_METHOD(BackToLevel_Method);
  RESCUE_METHOD(wait1);
  RESCUE_METHOD(Change_Level);
  RESCUE_METHOD(Change2_Level);
  RESCUE_METHOD(SettingPopUpOn);
  RESCUE_METHOD(Hand_IndicationMethod);
  RESCUE_METHOD(TruckMove_delay);
  RESCUE_METHOD(CarTruckMove_delay);
  // Adds the per-vehicle methods from the name table, so they do not appear in the list above.
  describeVehicleSteps(c);
}

// A new sequence for each call loses nothing: the counter, the rate and the lists live in this
// object, and completions carry their own copy of the sequence.
template <void (CleaningSequence::*Step)() const, Vehicle V>
void GrageScript::cleaningStepOf() {
  (CleaningSequence(*this, V).*Step)();
}

template <void (CleaningSequence::*Step)(int) const, Vehicle V>
void GrageScript::cleaningStepWithIndexOf(int index) {
  (CleaningSequence(*this, V).*Step)(index);
}

// The order of the tests matters: the tidy-up comes before both flags, and repair comes before
// cleaning when both are set. A visit with neither flag, after the tidy-up, opens nothing here.
void GrageScript::start() {
  GameManager& game = *GameManager::Instance();
  Log::info("Selected Level : " + std::to_string(game.SelectedLevel));
  if (!game.GrageSet) {
    // The first visit of a run tidies up, whatever the mission flags say.
    Log::info("Grage__Cleaning");
    showHand(0);
    show(BG1);
    // Set as soon as the tidy-up opens, not when it is finished, so the next visit goes by the
    // mission flags.
    game.GrageSet = true;
  } else if (game.MakingWork) {
    SoundManager::effect(&SoundManager::DragItemToAssembleSound);
    Log::info("Making Work");
    const Mission* mission = Missions::chosen("garage");
    // With no mission chosen there is no vehicle to show, and no work screen is opened.
    if (!mission) return;
    VehicleSet v = vehicle(mission->vehicle);
    show(v.repairScreen);
    showHand(v.repairHand());
  } else if (game.CleaningWork) {
    Log::info("Cleaning Work");
    const Mission* mission = Missions::chosen("garage");
    if (!mission) return;
    show(vehicle(mission->vehicle).cleaningScreen);
    // The sequence is a temporary, which is fine because its tweens hold copies.
    CleaningSequence(*this, mission->vehicle).begin();
  }
}

// Single objects are handed out as they are now, while lists, counters and rates are handed out by
// address. A tool removed through the set is therefore removed from the garage's own list, and the
// set must not outlive the garage.
VehicleSet GrageScript::vehicle(Vehicle which) {
  // Has no null check on the column, so a role that holds single objects needs a field for all
  // four vehicles.
  auto object = [&](VehicleFields::Column<GameObject*> column) { return this->*column[which]; };
  // Serves the counter and the rate as well as the lists, as it only takes an address. A missing
  // field gives null: `tidyTools` of the helicopter, for example.
  auto list = [&]<class T>(VehicleFields::Column<T> column) {
    return column[which] ? &(this->*column[which]) : nullptr;
  };
  const VehicleFields& f = kFields;
  // Designated initialisers must keep the order in which `VehicleSet` declares its members; a new
  // role goes in the matching place.
  return {.vehicle = which,
          .repairScreen = object(f.repairScreen),
          .cleaningScreen = object(f.cleaningScreen),
          .blowerRing = object(f.blowerRing),
          .liquidGunBack = object(f.liquidGunBack),
          .waterGunBack = object(f.waterGunBack),
          .soapTrigger = object(f.soapTrigger),
          .tidyTools = list(f.tidyTools),
          .parts = list(f.parts),
          .counter = list(f.counter),
          .rate = list(f.rate),
          .toolBar = object(f.toolBar),
          .polishBar = object(f.polishBar),
          .backBar = object(f.backBar),
          .frontBar = object(f.frontBar),
          .polishColours = list(f.polishColours),
          .toolButtons = list(f.toolButtons),
          .doneButtonSprites = list(f.doneButtonSprites),
          .tools = list(f.tools),
          .leaves = list(f.leaves),
          .colouredDirt = list(f.colouredDirt),
          .greyDirt = list(f.greyDirt),
          .soapSpots = list(f.soapSpots),
          .foam = list(f.foam),
          .polishSpots = list(f.polishSpots),
          .polishToBuff = list(f.polishToBuff),
          .ticks = list(f.ticks)};
}

void GrageScript::leave(const char* scene) { LoadingMenuScene::GoTo(scene); }

// The click sounds at once and the scene changes half a second later; the two methods below wait a
// full second and play no sound of their own.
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

// Hides the hints of the tidy-up and of all the vehicles together, so it need not know which one
// is showing.
void GrageScript::Hand_IndicationMethod() { HintHands::hideAll(HandIndications); }

// An index outside the list is ignored. Hints already showing are left alone.
void GrageScript::showHand(int index) {
  if (index >= 0 && index < static_cast<int>(HandIndications.size())) show(HandIndications[index]);
}

// For a truck, the parts are swapped at once, the windows fill for two seconds and only then does
// the drive-away routine start. The method itself returns before the fill has ended.
void GrageScript::repairDone(Vehicle which) {
  const Repair& truck = kRepairs[which];
  // The boat and the helicopter have nothing to drive away, so their repair ends here with the
  // button, particles and sound.
  if (!truck.driveAway) return sequenceComplete();
  for (GameObject* G::*part : truck.hidden)
    if (part) hide(this->*part);
  for (GameObject* G::*tyre : truck.shown)
    if (tyre) show(this->*tyre);
  // One drive-away routine per window, each started when its window is filled.
  for (GameObject* window : TruclWindows) {
    auto* image = window ? window->getComponent<Image>() : nullptr;
    // An empty entry or a window without an image starts no routine, so a truck needs at least one
    // window with an image to drive away.
    if (!image) continue;
    // `go` is copied because the completion runs after this method has returned. The call makes
    // the routine and `startRoutine` sets it going.
    Tweens::fill(*image, 1, 2).setEase(Ease::Linear).onComplete([this, go = truck.driveAway] {
      startRoutine((this->*go)());
    });
  }
}

// The ending without a drive; `driveAway` gives the same three signals at its own times.
void GrageScript::sequenceComplete() {
  ButtonSlide::bringIn(CharacterSelectionBtn);
  play(LevelParticle);
  SoundManager::effect(&SoundManager::LevelCompleteSound1);
}

// Only collects the fire truck's values; the waiting and moving happen in the routine that
// `driveAway` returns. The height of 52 is the one this truck also drives in at for its cleaning.
Routine GrageScript::TruckMove_delay() {
  return driveAway({.truck = FireTruck,
                    .to = {2500, 52, 0},
                    .tyres = {{Tire1, "Tire1"}, {Tire2, "Tire2"}, {Tire3, "Tire3"}},
                    .soundFirst = true});
}

// The same drive with two tyres and its own height. Its completion sound comes after the
// two-second wait instead of before it.
Routine GrageScript::CarTruckMove_delay() {
  return driveAway({.truck = TruckCarLoader,
                    .to = {2500, -62, 0},
                    .tyres = {{CarloaderTire1, "Tire1"}, {CarloaderTire2, "Tire2"}},
                    .soundFirst = false});
}

// The plan is taken by value because the routine is suspended in the middle: a reference would
// point to the caller's temporary, which is gone by the time the wait ends.
Routine GrageScript::driveAway(DriveAway plan) {
  if (plan.soundFirst) SoundManager::effect(&SoundManager::LevelCompleteSound1);
  co_await Wait{2};
  // Nothing waits for these ten seconds: the tyres turn, the button slides in and the particles
  // play as the truck sets off.
  if (plan.truck) Tweens::localMove(plan.truck->transform(), plan.to, 10);
  for (auto [tyre, preset] : plan.tyres)
    if (tyre) PresetAnimation::restartById(*tyre, preset);
  ButtonSlide::bringIn(CharacterSelectionBtn);
  play(LevelParticle);
  if (!plan.soundFirst) SoundManager::effect(&SoundManager::LevelCompleteSound1);
}

// Press and release share one path and differ only in the flag, so an effect can undo on release
// what it did on press.
void GrageScript::toolPressed(GrageToolDrag& tool) { runToolEffect(tool, true); }
void GrageScript::toolReleased(GrageToolDrag& tool) { runToolEffect(tool, false); }

// Needs both an effect and a vehicle; a tool lacking either does nothing here. Level 2, for
// example, picks the car loader, whose fields end in 2.
void GrageScript::runToolEffect(GrageToolDrag& tool, bool held) {
  // Found by the name of the tool's object, so renaming that object in the scene changes or
  // removes its effect.
  const ToolEffect* effect = ToolEffect::of(tool.gameObject().name);
  // A tool's Level counts the vehicles by their field digit; NoNeed (0) is none.
  std::optional<Vehicle> which = vehicleNumbered(static_cast<int>(tool.Level));
  if (effect && which) effect->run(tool.gameObject(), vehicle(*which), held);
}
