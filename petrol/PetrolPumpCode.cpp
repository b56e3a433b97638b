/*
 * Plays the refuelling stop between choosing a mission and entering its level, for a fire truck, a
 * car loader or a helicopter. awake picks the vehicle and its backdrop, start brings it in, and
 * from there each finished step switches on the control or starts the movement that follows.
 * refuel() gathers one vehicle's objects so that the nozzle, bag and return steps are shared. The
 * fire truck then goes on to a water stage that uses the same bar and Counter1, so both are reset
 * in between. Pressing and releasing a nozzle also saves its hose's shape and lays it back.
 */
#include "petrol/PetrolPumpCode.h"

#include <algorithm>
#include <string>

#include "frame/ButtonSlide.h"
#include "frame/GameManager.h"
#include "frame/LoadingMenuScene.h"
#include "frame/Missions.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/canvas/Canvas.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/tween/PresetAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace engine;
using Channel = SoundManager::Channel;
using Pipe = GrageToolDrag::HandlingPipe;

PetrolPumpCode* PetrolPumpCode::instance = nullptr;

RESCUE_CLASS(PetrolPumpCode) {
  c.base<SceneController>();
  RESCUE_SELF(instance);
  RESCUE_FIELD(TruckCar);
  RESCUE_FIELD(TruckAnim);
  RESCUE_FIELD(Tire1);
  RESCUE_FIELD(Tire2);
  RESCUE_FIELD(Tire3);
  RESCUE_FIELD(Door);
  RESCUE_FIELD(PetrolOpner);
  RESCUE_FIELD(PetrolNozzle);
  RESCUE_FIELD(WaterNozzle);
  RESCUE_FIELD(BlueBag);
  RESCUE_FIELD(BackBar);
  RESCUE_FIELD(FrontBar);
  RESCUE_FIELD(MetePopUp);
  RESCUE_FIELD(RedCircle);
  RESCUE_FIELD(FuelParticle1);
  RESCUE_FIELD(LoaderTruckCar);
  RESCUE_FIELD(LoaderTruckAnim);
  RESCUE_FIELD(CarLoaderTruckTire1);
  RESCUE_FIELD(CarLoaderTruckTire2);
  RESCUE_FIELD(PetrolNozzle2);
  RESCUE_FIELD(BlueBag2);
  RESCUE_FIELD(BackBar2);
  RESCUE_FIELD(FrontBar2);
  RESCUE_FIELD(MetePopUp2);
  RESCUE_FIELD(FuelParticle2);
  RESCUE_FIELD(HelicopterObj);
  RESCUE_FIELD(HelicopterAnim);
  RESCUE_FIELD(HelicopterFan);
  RESCUE_FIELD(PetrolNozzle3);
  RESCUE_FIELD(BlueBag3);
  RESCUE_FIELD(BackBar3);
  RESCUE_FIELD(FrontBar3);
  RESCUE_FIELD(MetePopUp3);
  RESCUE_FIELD(FuelParticle3);
  RESCUE_FIELD(Counter1);
  RESCUE_FIELD(BG1);
  RESCUE_FIELD(BG2);
  RESCUE_FIELD(BG3);
  RESCUE_FIELD(Pipe1Objects);
  RESCUE_FIELD(Pipe2Objects);
  RESCUE_FIELD(Pipe3Objects);
  RESCUE_FIELD(Pipe1pos);
  RESCUE_FIELD(Pipe2pos);
  RESCUE_FIELD(Pipe3pos);
  RESCUE_FIELD(Pipe1Rot);
  RESCUE_FIELD(Pipe2Rot);
  RESCUE_FIELD(Pipe3Rot);
  RESCUE_METHOD(Truck_Come_Method);
  RESCUE_METHOD(CarTruckLoader_Come_Method);
  RESCUE_METHOD(HeliCopter_Come_Method);
  RESCUE_METHOD(PetrolTankOpner_Method);
  RESCUE_METHOD(BlueBae_Method);
  RESCUE_METHOD(BlueBae_Method2);
  RESCUE_METHOD(BlueBae_Method3);
  RESCUE_METHOD(Door_Method);
  RESCUE_METHOD(RedCircle_Method);
  RESCUE_LEAVING_METHOD(LevelFunction);
  RESCUE_METHOD(ApplyCanvas);
  RESCUE_METHOD(ApplyCanvas2);
  RESCUE_METHOD(Car_Truck_Loader_ApplyCanvas);
  RESCUE_METHOD(Helicopter_ApplyCanvas);
  RESCUE_METHOD(Delay1);
  RESCUE_METHOD(Delay2);
  RESCUE_METHOD(Car_Loader_TruckDelay1);
  RESCUE_METHOD(Helicopter_TruckDelay1);
  RESCUE_METHOD(wait1);
}

namespace {

constexpr Vec3 kMeterGone{2287, 356, 0};
constexpr Vec2 kBarShown{120, -320};
constexpr Vec3 kBarGone{-2650, 200, 0};
constexpr Vec3 kDoorOpen{-180, -25, 0};
constexpr Vec3 kDoorClosed{-33, -25, 0};
constexpr Vec3 kWaterNozzleHome{-163, -7, 0};
// Indexed by Counter1 from 0 to 2. The values are the levels to reach, not amounts to add: the
// first tap fills to 0.35, the second to 0.75 and the third to the full bar.
constexpr float kFills[] = {0.35f, 0.75f, 1.0f};

template <class C>
C* part(GameObject* object) {
  // Gives null both for an unset object and for one without the component, so callers need a
  // single test.
  return object ? object->getComponent<C>() : nullptr;
}

/// An animator switched on and running at its own pace.
void run(GameObject* object, bool enableIt) {
  auto* animator = part<Animator>(object);
  if (!animator) return;
  // With enableIt false the animator stays on or off as it was, and only its speed is set back to
  // 1.
  if (enableIt) animator->setEnabled(true);
  animator->speed = 1;
}

Tween* localMove(GameObject* object, Vec3 to, float seconds) {
  // The tween is returned so that a next step can be hung on its end with then(); an unset object
  // gives null, which then() accepts.
  return object ? &Tweens::localMove(object->transform(), to, seconds).setEase(Ease::Linear) : nullptr;
}

Tween* anchoredMove(GameObject* object, Vec2 to, float seconds) {
  return object ? &Tweens::anchoredMove(object->transform(), to, seconds).setEase(Ease::Linear) : nullptr;
}

Tween* fill(GameObject* bar, float to, float seconds) {
  auto* image = part<Image>(bar);
  return image ? &Tweens::fill(*image, to, seconds).setEase(Ease::Linear) : nullptr;
}

/// Runs step when the tween completes, or at once when there is no tween.
void then(Tween* tween, std::function<void()> step) {
  // The next control is often switched on in step, so without the direct call a scene lacking one
  // object would stop there for good.
  if (tween)
    tween->onComplete(std::move(step));
  else
    step();
}

/// A canvas of the object's own that draws it above the rest on the layer "Drag".
void drawOnTop(GameObject* object, int order, bool useExisting = false) {
  if (!object) return;
  // Only the helicopter's departure asks for the lookup; the other callers get a new canvas.
  Canvas* canvas = useExisting ? object->getComponent<Canvas>() : nullptr;
  if (!canvas) canvas = object->addComponent<Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = order;
  canvas->sortingLayer = GrageToolDrag::kFrontLayer;
}

void presets(GameObject* object, const char* id, bool restart) {
  if (!object) return;
  // True restarts the preset of that id from its beginning, for a departure; false pauses it, for
  // an arrival.
  restart ? PresetAnimation::restartById(*object, id) : PresetAnimation::pauseById(*object, id);
}

}  // namespace

// The pump has set-ups for the two trucks and the helicopter; the boats need no fuel, and a pump
// started with no mission fills up the fire truck.
Vehicle PetrolPumpCode::vehicleFor(const Mission* mission) {
  // A mission that does not go by way of the pump also falls back to the fire truck, whatever
  // vehicle it names.
  bool refuels = mission && mission->viaPump && mission->vehicle != Vehicle::WaterBoat;
  return refuels ? mission->vehicle : Vehicle::FireTruck;
}

void PetrolPumpCode::awake() {
  // Chosen here because start() branches on it, and the backdrop shown below must belong to the
  // same vehicle.
  m_vehicle = vehicleFor(Missions::chosen("petrol"));
  static constexpr PerVehicle<GameObject * PetrolPumpCode::*> kSetUps{
      &PetrolPumpCode::BG1, &PetrolPumpCode::BG2, nullptr, &PetrolPumpCode::BG3};
  // The table holds member pointers, and the boat's entry is null. Reading a field through a null
  // member pointer is undefined, so this line relies on vehicleFor never returning WaterBoat.
  if (GameObject* shown = this->*kSetUps[m_vehicle]) shown->setActive(true);
}

void PetrolPumpCode::start() {
  switch (m_vehicle) {
    case Vehicle::CarLoader:
      return CarTruckLoader_Come_Method();
    case Vehicle::Helicopter:
      return HeliCopter_Come_Method();
    case Vehicle::WaterBoat:  // never refuelled here (vehicleFor)
    case Vehicle::FireTruck:
      // The cap is the first control of the stage that begins at the arrival, not before.
      enable<Button>(PetrolOpner, false);
      SoundManager::effect(&SoundManager::FireFighterCarStartSound);
      return Truck_Come_Method();
  }
}

// The values are given by position, so their order must follow the declaration of Refuel; several
// neighbours are plain object pointers, and swapping two of them would still compile. The last
// value tells bagTap whether the loop sound starts on every tap or only on the first.
PetrolPumpCode::Refuel PetrolPumpCode::refuel(Vehicle vehicle) {
  switch (vehicle) {
    case Vehicle::CarLoader:
      return {LoaderTruckAnim, PetrolNozzle2,     BlueBag2, BackBar2, FrontBar2, MetePopUp2, FuelParticle2, 7,
              {-50, 356, 0},   kOtherNozzleOrder, true};
    case Vehicle::Helicopter:
      return {HelicopterAnim, PetrolNozzle3,     BlueBag3, BackBar3, FrontBar3, MetePopUp3, FuelParticle3, 9,
              {-87, 356, 0},  kOtherNozzleOrder, false};
    case Vehicle::WaterBoat:  // never refuelled here (vehicleFor)
    case Vehicle::FireTruck:
      // The fire truck's set is returned after the switch, so the function has a result for the
      // boat's case as well.
      break;
  }
  return {TruckAnim, PetrolNozzle,  BlueBag,      BackBar, FrontBar, MetePopUp, FuelParticle1,
          2,         {-50, 356, 0}, kNozzleOrder, true};
}

void PetrolPumpCode::slideNextIn() { ButtonSlide::bringIn(NextBtn); }

// Arrivals.

void PetrolPumpCode::Truck_Come_Method() {
  // The ride takes 10 seconds, and the cap that start() switched off becomes clickable only when
  // it ends.
  then(localMove(TruckCar, {383, -290, 0}, 10), [this] {
    for (GameObject* tyre : {Tire1, Tire2, Tire3})
      if (tyre) PresetAnimation::pauseAll(*tyre);
    enable<Button>(PetrolOpner);
    showHint(0, true);
    SoundManager::effect(&SoundManager::FireFighterCarEndSound);
  });
}

// This truck has no cap to take off, so its nozzle can be dragged on arrival. The engine loop is
// not stopped here; the first bag tap plays the refuelling clip on the same channel.
void PetrolPumpCode::CarTruckLoader_Come_Method() {
  SoundManager::play(Channel::Loop, &SoundManager::TruckSound);
  then(localMove(LoaderTruckCar, {-238, -200, 0}, 10), [this] {
    presets(CarLoaderTruckTire1, "Tire1", false);
    presets(CarLoaderTruckTire2, "Tire2", false);
    enable<GrageToolDrag>(PetrolNozzle2);
    showHint(6, true);
  });
}

void PetrolPumpCode::HeliCopter_Come_Method() {
  SoundManager::play(Channel::Loop, &SoundManager::HelicopterFlyingSound);
  then(localMove(HelicopterObj, {-60, -185, 0}, 5), [this] {
    // The fan's preset carries the id "Tire1", like a tyre's; the same id restarts it when the
    // helicopter leaves.
    presets(HelicopterFan, "Tire1", false);
    enable<GrageToolDrag>(PetrolNozzle3);
    // The body animation rests while the helicopter is parked and is switched on again in
    // Helicopter_TruckDelay1.
    enable<Animator>(HelicopterAnim, false);
    showHint(8, true);
  });
}

// The fire truck's petrol.

void PetrolPumpCode::PetrolTankOpner_Method() {
  SoundManager::effect(&SoundManager::ClickSound);
  showHint(0, false);
  showHint(1, true);
  // Taken off once: the cap put back on the full tank is closed for good.
  enable<Button>(PetrolOpner, false);
  if (PetrolOpner) PetrolOpner->setActive(false);
  enable<GrageToolDrag>(PetrolNozzle);
}

// The meter and the bar slide in together, and the bag appears only after the bar's second is
// over, so no tap can come before the bar is in place. The step captures r by value because the
// caller's Refuel is a temporary, gone long before the tween ends.
void PetrolPumpCode::nozzleAttached(const Refuel& r) {
  enable<Animator>(r.anim, false);
  drawOnTop(r.nozzle, r.nozzleOrder);
  localMove(r.meter, r.meterShown, 1);
  then(anchoredMove(r.backBar, kBarShown, 1), [this, r] {
    if (r.bag) r.bag->setActive(true);
    showHint(r.bagHint, true);
  });
}

void PetrolPumpCode::ApplyCanvas() { nozzleAttached(refuel(Vehicle::FireTruck)); }

void PetrolPumpCode::Car_Truck_Loader_ApplyCanvas() { nozzleAttached(refuel(Vehicle::CarLoader)); }

void PetrolPumpCode::Helicopter_ApplyCanvas() { nozzleAttached(refuel(Vehicle::Helicopter)); }

// Three taps make up the stage. Counter1 goes 0, 1, 2 while the bar is sent to 0.35, 0.75 and 1.0;
// the third tap raises it to 3, stops the loop and the fuel and starts the vehicle's closing
// routine. The range check also keeps the index into kFills valid.
void PetrolPumpCode::bagTap(const Refuel& r, const std::function<Routine()>& end) {
  if (r.loopOnEveryTap) {
    showHint(r.bagHint, false);
    SoundManager::effect(&SoundManager::pipeSound);
    SoundManager::play(Channel::Loop, &SoundManager::PetrolWaterRefuelSound);
  } else {
    SoundManager::effect(&SoundManager::pipeSound);
    showHint(r.bagHint, false);
    if (Counter1 == 0) SoundManager::play(Channel::Loop, &SoundManager::PetrolWaterRefuelSound);
  }
  // A tap after the third, while the stage ends, only sounds.
  if (Counter1 < 0 || Counter1 > 2) return;
  if (Counter1 == 0) play(r.fuel);
  run(r.bag, true);
  // The first tap switches the meter's animator on; later ones only set its speed.
  run(r.meter, Counter1 == 0);
  fill(r.frontBar, kFills[Counter1], 1);
  ++Counter1;
  if (Counter1 < 3) return;
  SoundManager::stop(Channel::Loop);
  if (r.fuel) r.fuel->stop();
  // end is called at once and not kept, so the reference may point to the caller's temporary. The
  // routine it returns belongs to the member function, not to the lambda.
  startRoutine(end());
}

void PetrolPumpCode::BlueBae_Method() {
  bagTap(refuel(Vehicle::FireTruck), [this] { return Delay1(); });
}

void PetrolPumpCode::BlueBae_Method2() {
  bagTap(refuel(Vehicle::CarLoader), [this] { return Car_Loader_TruckDelay1(); });
}

void PetrolPumpCode::BlueBae_Method3() {
  bagTap(refuel(Vehicle::Helicopter), [this] { return Helicopter_TruckDelay1(); });
}

// Hides the bag and sends nozzle, meter and bar away over one second. The result is the bar's
// tween, on which the caller hangs its next step; it is null when the bar is unset, and the step
// then runs at once.
Tween* PetrolPumpCode::putNozzleBack(const Refuel& r, Vec3 home, float homeRotation, Pipe pipe,
                                     float hoseSeconds, bool barByAnchor) {
  if (r.bag) r.bag->setActive(false);
  if (r.nozzle) {
    // The hose end follows its nozzle: laid back while the nozzle still flies home it would be
    // pulled along again, so it is laid back once the nozzle hangs in its holder.
    then(localMove(r.nozzle, home, 1), [this, pipe, hoseSeconds] {
      if (auto h = hose(pipe)) layBack(*h, hoseSeconds);
    });
    Tweens::rotate(r.nozzle->transform(), {0, 0, homeRotation}, 1).setEase(Ease::Linear);
  }
  localMove(r.meter, kMeterGone, 1);
  // The same numbers are read either as an anchored position or as a local one, so the flag
  // changes where the bar ends up.
  return barByAnchor ? anchoredMove(r.backBar, kBarGone.xy(), 1) : localMove(r.backBar, kBarGone, 1);
}

Routine PetrolPumpCode::Delay1() {
  // The last tap's fill takes one second, so it is finished before the bar starts to leave.
  co_await Wait{2.0};
  Refuel r = refuel(Vehicle::FireTruck);
  then(putNozzleBack(r, {88.5f, 62, 0}, -41.1f, Pipe::First, 0, false), [this] {
    // The water stage fills this same bar again, so it is emptied after it has slid away.
    fill(FrontBar, 0, 1);
    if (PetrolOpner) PetrolOpner->setActive(true);
    enable<Button>(Door);
    showHint(3, true);
    // The petrol stage left the counter at 3, and RedCircle_Method would turn away every tap at
    // that value. The bag is already hidden, so no petrol tap can use the fresh count.
    Counter1 = 0;
  });
}

// The fire truck's water.

void PetrolPumpCode::Door_Method() {
  SoundManager::effect(&SoundManager::OpenDoorSound);
  showHint(3, false);
  // The door opens once: a second tap would bring back the hint of a finished step.
  enable<Button>(Door, false);
  localMove(Door, kDoorOpen, 0.5f);
  enable<GrageToolDrag>(WaterNozzle);
  showHint(4, true);
}

// The water stage's counterpart of nozzleAttached, with neither meter nor bag: the same bar comes
// back, and the wheel takes taps only once it is there.
void PetrolPumpCode::ApplyCanvas2() {
  drawOnTop(WaterNozzle, kNozzleOrder);
  then(anchoredMove(BackBar, kBarShown, 1), [this] {
    enable<Button>(RedCircle);
    showHint(5, true);
  });
}

void PetrolPumpCode::RedCircle_Method() {
  showHint(5, false);
  SoundManager::effect(&SoundManager::ClickSound);
  SoundManager::play(Channel::Loop, &SoundManager::PetrolWaterRefuelSound);
  // The wheel takes no tap while it turns.
  enable<Button>(RedCircle, false);
  if (Counter1 < 0 || Counter1 > 2) return;
  // turn keeps the count from before this tap. The angles are absolute, so turns 0, 1 and 2 go to
  // -90, -180 and -270 degrees while the bar reaches 0.35, 0.75 and 1.0.
  int turn = Counter1++;
  if (RedCircle) Tweens::rotate(RedCircle->transform(), {0, 0, -90.0f * (turn + 1)}, 1).setEase(Ease::Linear);
  Tween* filling = fill(FrontBar, kFills[turn], 1);
  // After the first two turns the wheel is switched on again when the fill ends. After the third
  // it stays off, and the two-second wait in Delay2 outlasts the last one-second turn.
  if (turn < 2) return then(filling, [this] { enable<Button>(RedCircle); });
  SoundManager::stop(Channel::Loop);
  startRoutine(Delay2());
}

Routine PetrolPumpCode::Delay2() {
  play(TaskParticle);
  SoundManager::effect(&SoundManager::CorrectThingHappenSound);
  // The horn sounds on the loop channel through the closing moves and the drive away, until
  // stopLoops ends it.
  SoundManager::play(Channel::Loop, &SoundManager::FireFighterCarHornSound);
  co_await Wait{2.0};
  localMove(Door, kDoorClosed, 0.5f);
  localMove(WaterNozzle, kWaterNozzleHome, 1);
  then(localMove(BackBar, kBarGone, 1), [this] {
    // nozzleAttached switched this animator off for the refuelling; it runs again, with the tyres,
    // only for the drive away.
    enable<Animator>(TruckAnim);
    presets(Tire1, "Tire1", true);
    presets(Tire2, "Tire2", true);
    presets(Tire3, "Tire3", true);
    drawOnTop(TruckCar, kLeavingOrder);
    then(localMove(TruckCar, {2250, -185, 0}, 4), [this] {
      play(LevelParticle);
      SoundManager::effect(&SoundManager::LevelCompleteSound2);
      SoundManager::stopLoops();
      slideNextIn();
    });
  });
}

// The car-loader truck and the helicopter leave after their one stage.

Routine PetrolPumpCode::Car_Loader_TruckDelay1() {
  // Counter1 stays at 3 from here on, as this vehicle has no second stage, so a further tap during
  // the wait cannot start this routine twice.
  play(TaskParticle);
  co_await Wait{2.0};
  Refuel r = refuel(Vehicle::CarLoader);
  then(putNozzleBack(r, {88, 62, 0}, -40, Pipe::Second, 0, true), [this] {
    enable<Animator>(LoaderTruckAnim);
    presets(CarLoaderTruckTire1, "Tire1", true);
    presets(CarLoaderTruckTire2, "Tire2", true);
    drawOnTop(LoaderTruckCar, kLeavingOrder);
    then(localMove(LoaderTruckCar, {2250, -185, 0}, 10), [this] {
      SoundManager::effect(&SoundManager::LevelCompleteSound2);
      play(LevelParticle);
      slideNextIn();
    });
  });
}

Routine PetrolPumpCode::Helicopter_TruckDelay1() {
  play(TaskParticle);
  co_await Wait{2.0};
  Refuel r = refuel(Vehicle::Helicopter);
  then(putNozzleBack(r, {88, 62, 0}, -41, Pipe::Thired, 0.1f, false), [this] {
    // The third bag tap stopped the loop channel, so the flying sound has to be started anew for
    // the departure.
    SoundManager::play(Channel::Loop, &SoundManager::HelicopterFlyingSound);
    enable<Animator>(HelicopterAnim);
    presets(HelicopterFan, "Tire1", true);
    // Uses a canvas the helicopter already has and adds one only if there is none.
    drawOnTop(HelicopterObj, kLeavingOrder, true);
    then(localMove(HelicopterObj, {2250, 585, 0}, 5), [this] {
      play(LevelParticle);
      // The cheer repeats on the loop source until the scene ends.
      SoundManager::play(Channel::Loop, &SoundManager::LevelCompleteSound2);
      slideNextIn();
    });
  });
}

// Next.

void PetrolPumpCode::LevelFunction() {
  SoundManager::effect(&SoundManager::ClickSound);
  startRoutine(wait1());
}

Routine PetrolPumpCode::wait1() {
  co_await Wait{0.5};
  // awake keeps only the vehicle, so the mission is looked up again by the selected level to learn
  // its scene.
  if (const Mission* mission = Missions::find(GameManager::Instance()->SelectedLevel)) {
    LoadingMenuScene::GoTo(std::string(mission->scene));
  } else {
    // Started on its own, with no mission chosen: there is no level to go to.
    Log::write("petrol", "no mission to go to; going to the level map");
    LoadingMenuScene::GoTo("LevelSelection");
  }
}

// Hoses.

void PetrolPumpCode::toolPressed(GrageToolDrag& tool) {
  // Counted before the early return, so that catching a returning nozzle also cancels the lay-back
  // still waiting for it. Every tool's press counts, not just one hose's.
  ++m_presses;
  // Caught on its way home, the nozzle keeps the hose's shape of the press that took it away.
  if (tool.caughtReturning()) return;
  if (auto h = hose(tool._handlingPipe)) save(*h);
}

// The current press count goes along by value. If it is 4 at the release and a new press makes it
// 5 during the glide, the waiting routine finds the difference and leaves the hose alone.
void PetrolPumpCode::toolReleased(GrageToolDrag& tool) {
  // Only the glide back takes the hose along; a jump back leaves it where the drag left it.
  if (!tool.glidesBackToStart() || !hose(tool._handlingPipe)) return;
  startRoutine(layBackAfterReturn(tool._handlingPipe, m_presses));
}

Routine PetrolPumpCode::layBackAfterReturn(Pipe pipe, int presses) {
  // Waits as long as the glide lasts, since a hose laid back earlier would be pulled along by its
  // nozzle again; after that it is set back with a duration of zero.
  co_await Wait{GrageToolDrag::kReturnSeconds};
  // Picked up again meanwhile: the hose is the child's again.
  if (presses != m_presses) co_return;
  if (auto h = hose(pipe)) layBack(*h, 0);
}

// The result points at the controller's own arrays rather than copying them, so what save() writes
// is what layBack() later reads. A tool with Pipe::No has no hose and gives nothing.
std::optional<PetrolPumpCode::Hose> PetrolPumpCode::hose(Pipe pipe) {
  switch (pipe) {
    case Pipe::First:
      return Hose{&Pipe1Objects, &Pipe1pos, &Pipe1Rot};
    case Pipe::Second:
      return Hose{&Pipe2Objects, &Pipe2pos, &Pipe2Rot};
    case Pipe::Thired:
      return Hose{&Pipe3Objects, &Pipe3pos, &Pipe3Rot};
    case Pipe::No:
      break;
  }
  return std::nullopt;
}

void PetrolPumpCode::save(const Hose& hose) {
  const auto& segments = *hose.segments;
  // Saved arrays shorter than the hose would be written past their end: grow them to fit.
  if (hose.positions->size() < segments.size()) hose.positions->resize(segments.size());
  if (hose.rotations->size() < segments.size()) hose.rotations->resize(segments.size());
  for (size_t i = 0; i < segments.size(); ++i) {
    // An unset segment is skipped but keeps its slot, so the saved values stay at the same indexes
    // as the segments.
    if (!segments[i]) continue;
    (*hose.positions)[i] = segments[i]->transform().position();
    (*hose.rotations)[i] = segments[i]->transform().rotation();
  }
}

void PetrolPumpCode::layBack(const Hose& hose, float seconds) {
  const auto& segments = *hose.segments;
  // Only segments with both a saved position and a saved rotation are moved: with 10 segments, 8
  // positions and 10 rotations, the first 8 are laid back.
  size_t n = std::min({segments.size(), hose.positions->size(), hose.rotations->size()});
  for (size_t i = 0; i < n; ++i) {
    if (!segments[i]) continue;
    RectTransform& s = segments[i]->transform();
    Vec3 euler = s.localEulerAngles();
    Tweens::move(s, (*hose.positions)[i], seconds);
    // Only the z angle is saved, so x and y are passed on as they are now.
    Tweens::rotate(s, {euler.x, euler.y, (*hose.rotations)[i]}, seconds);
  }
}
