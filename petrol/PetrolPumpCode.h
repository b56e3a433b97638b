#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "frame/SceneController.h"
#include "frame/SoundManager.h"
#include "frame/Vehicle.h"
#include "garage/GrageToolDrag.h"
#include "garage/ToolListener.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

struct Mission;

namespace engine {
class ParticleEmitter;
class Tween;
}  // namespace engine

/// The petrol pump: the mission's vehicle comes in, the child opens the tank,
/// puts the pump's nozzle in and taps the bag three times while the gauge
/// fills; the fire truck also gets water through its locker, with three turns
/// of the valve wheel. Then the vehicle leaves and Next goes to the mission.
///
/// A hose is a chain of segment objects; when a nozzle's draggable tool is
/// picked up the pump saves where the segments lay, and lays them back there
/// once the nozzle has glided back or is home again. Rotations are world Euler z
/// angles in degrees. Each saved array is as long as its segment list.
class PetrolPumpCode : public SceneController, public ToolListener {
 public:
  static PetrolPumpCode* instance;

  // The fire truck.
  engine::GameObject* TruckCar = nullptr;
  engine::GameObject* TruckAnim = nullptr;
  engine::GameObject* Tire1 = nullptr;
  engine::GameObject* Tire2 = nullptr;
  engine::GameObject* Tire3 = nullptr;
  engine::GameObject* Door = nullptr;
  engine::GameObject* PetrolOpner = nullptr;
  engine::GameObject* PetrolNozzle = nullptr;
  engine::GameObject* WaterNozzle = nullptr;
  engine::GameObject* BlueBag = nullptr;
  engine::GameObject* BackBar = nullptr;
  engine::GameObject* FrontBar = nullptr;
  engine::GameObject* MetePopUp = nullptr;
  engine::GameObject* RedCircle = nullptr;
  engine::ParticleEmitter* FuelParticle1 = nullptr;

  // The car-loader truck.
  engine::GameObject* LoaderTruckCar = nullptr;
  engine::GameObject* LoaderTruckAnim = nullptr;
  engine::GameObject* CarLoaderTruckTire1 = nullptr;
  engine::GameObject* CarLoaderTruckTire2 = nullptr;
  engine::GameObject* PetrolNozzle2 = nullptr;
  engine::GameObject* BlueBag2 = nullptr;
  engine::GameObject* BackBar2 = nullptr;
  engine::GameObject* FrontBar2 = nullptr;
  engine::GameObject* MetePopUp2 = nullptr;
  engine::ParticleEmitter* FuelParticle2 = nullptr;

  // The helicopter.
  engine::GameObject* HelicopterObj = nullptr;
  engine::GameObject* HelicopterAnim = nullptr;
  engine::GameObject* HelicopterFan = nullptr;
  engine::GameObject* PetrolNozzle3 = nullptr;
  engine::GameObject* BlueBag3 = nullptr;
  engine::GameObject* BackBar3 = nullptr;
  engine::GameObject* FrontBar3 = nullptr;
  engine::GameObject* MetePopUp3 = nullptr;
  engine::ParticleEmitter* FuelParticle3 = nullptr;

  /// Taps of the bag, or turns of the valve wheel, in the current stage; the third ends it.
  int Counter1 = 0;
  /// The backgrounds of the fire truck, car loader and helicopter; the one of the mission's vehicle shows.
  engine::GameObject* BG1 = nullptr;
  engine::GameObject* BG2 = nullptr;
  engine::GameObject* BG3 = nullptr;

  /// Each hose's segments, and where they lay when its nozzle was last picked up.
  std::vector<engine::GameObject*> Pipe1Objects, Pipe2Objects, Pipe3Objects;
  std::vector<engine::Vec3> Pipe1pos, Pipe2pos, Pipe3pos;
  std::vector<float> Pipe1Rot, Pipe2Rot, Pipe3Rot;

  /// The vehicle the pump fills up for a mission (null: none chosen).
  static Vehicle vehicleFor(const Mission* mission);

  void awake() override;
  void start() override;

  // Arrivals.
  /// The fire truck drives in; then its tank cap can be tapped.
  void Truck_Come_Method();
  /// The car loader drives in; then its nozzle can be picked up.
  void CarTruckLoader_Come_Method();
  /// The helicopter flies in; then its nozzle can be picked up.
  void HeliCopter_Come_Method();

  // Buttons.
  /// The fire truck's tank cap comes off, for good; then its nozzle can be picked up.
  void PetrolTankOpner_Method();
  /// A tap on the fire truck's bag: a third of the gauge; the third tap ends the refuelling (Delay1).
  void BlueBae_Method();
  /// The same for the car loader (Car_Loader_TruckDelay1).
  void BlueBae_Method2();
  /// The same for the helicopter (Helicopter_TruckDelay1).
  void BlueBae_Method3();
  /// The fire truck's locker opens, once; then the water nozzle can be picked up.
  void Door_Method();
  /// A turn of the valve wheel: a third of the water gauge; the third ends the filling (Delay2).
  void RedCircle_Method();
  /// Next: the click, then the chosen mission (wait1).
  void LevelFunction();

  // Called by the nozzles' contact handler when a nozzle lands.
  /// The fuel nozzle in the fire truck's tank: the gauge slides in, then the bag shows.
  void ApplyCanvas();
  /// The water nozzle in the locker: the gauge slides in, then the valve wheel can be turned.
  void ApplyCanvas2();
  /// ApplyCanvas for the car loader.
  void Car_Truck_Loader_ApplyCanvas();
  /// ApplyCanvas for the helicopter.
  void Helicopter_ApplyCanvas();

  /// The fire truck is full: the nozzle goes home, then the locker door can be opened.
  engine::Routine Delay1();
  /// The water tank is full: the locker closes, the truck leaves and Next slides in.
  engine::Routine Delay2();
  /// The car loader is full: the nozzle goes home, the truck leaves and Next slides in.
  engine::Routine Car_Loader_TruckDelay1();
  /// The helicopter is full: the nozzle goes home, it flies off and Next slides in.
  engine::Routine Helicopter_TruckDelay1();
  /// Half a second after Next: the loading screen to the chosen mission (the level map if none).
  engine::Routine wait1();

  void toolPressed(GrageToolDrag& tool) override;
  void toolReleased(GrageToolDrag& tool) override;

  /// Sorting of the canvas that draws a landed nozzle, and a leaving vehicle, above the rest.
  static constexpr int kNozzleOrder = 20;
  static constexpr int kOtherNozzleOrder = 22;
  static constexpr int kLeavingOrder = 50;

 private:
  /// One hose: its segments and where they lay when its nozzle was last picked up.
  struct Hose {
    std::vector<engine::GameObject*>* segments;
    std::vector<engine::Vec3>* positions;
    std::vector<float>* rotations;
  };
  /// One vehicle's refuelling: its animated part, nozzle, bag, gauge and meter.
  struct Refuel {
    engine::GameObject* anim;
    engine::GameObject* nozzle;
    engine::GameObject* bag;
    engine::GameObject* backBar;
    engine::GameObject* frontBar;
    engine::GameObject* meter;
    engine::ParticleEmitter* fuel;
    int bagHint;
    engine::Vec3 meterShown;
    int nozzleOrder;
    /// The helicopter starts the refuelling loop on the first tap only.
    bool loopOnEveryTap;
  };
  Refuel refuel(Vehicle vehicle);
  /// The hose a tool handles, or none.
  std::optional<Hose> hose(GrageToolDrag::HandlingPipe pipe);
  static void save(const Hose& hose);
  static void layBack(const Hose& hose, float seconds);
  /// Lays a hose back once its nozzle has glided home, unless it was picked up again.
  engine::Routine layBackAfterReturn(GrageToolDrag::HandlingPipe pipe, int presses);

  void nozzleAttached(const Refuel& r);
  void bagTap(const Refuel& r, const std::function<engine::Routine()>& end);
  /// The nozzle back to its holder, its hose laid back, gauge and meter out of view.
  engine::Tween* putNozzleBack(const Refuel& r, engine::Vec3 home, float homeRotation,
                               GrageToolDrag::HandlingPipe pipe, float hoseSeconds, bool barByAnchor);
  void wheelTurn(float rotation, float fill, bool last);
  void slideNextIn();

  Vehicle m_vehicle = Vehicle::FireTruck;
  int m_presses = 0;  // nozzle presses so far
};
