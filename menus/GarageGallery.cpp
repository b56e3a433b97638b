/*
 * Lets each vehicle hop and sound when tapped, and leads home after a short pause. start records
 * where every vehicle stands, and Vehicle_Tap lands each hop on that record, so start has to run
 * before the first tap.
 */
#include "menus/GarageGallery.h"

#include <optional>
#include <string>

#include "frame/LoadingMenuScene.h"
#include "frame/SoundManager.h"
#include "frame/Vehicle.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

RESCUE_CLASS(GarageGallery) {
  RESCUE_FIELD(Vehicles);
  RESCUE_METHOD(Vehicle_Tap);
  RESCUE_LEAVING_METHOD(Home_Method);
  c.validate(&GarageGallery::check);
}

namespace {

// Each vehicle's own voice.
constexpr PerVehicle<SoundManager::Clip SoundManager::*> kVehicleSounds{
    &SoundManager::FireFighterCarHornSound, &SoundManager::TruckSound, &SoundManager::WaterJumpSound,
    &SoundManager::HelicopterFlyingSound};

constexpr float kHopHeight = 90;

}  // namespace

std::string GarageGallery::check() {
  if (static_cast<int>(Vehicles.size()) == kVehicleCount) return "";
  return "Vehicles: " + std::to_string(Vehicles.size()) + " entries; one per vehicle (" +
         std::to_string(kVehicleCount) + ") is needed";
}

void GarageGallery::start() {
  m_homes.clear();
  // A null entry still gets a placeholder, so that an index means the same vehicle in m_homes and
  // in Vehicles.
  for (engine::GameObject* vehicle : Vehicles)
    m_homes.push_back(vehicle ? vehicle->transform().anchoredPosition() : engine::Vec2{});
}

void GarageGallery::Vehicle_Tap(int ID) {
  std::optional<Vehicle> vehicle = vehicleAt(ID);
  // The size test has to come before the index into Vehicles. An empty slot is logged and ignored
  // like an unknown ID.
  if (!vehicle || ID >= static_cast<int>(Vehicles.size()) || !Vehicles[ID]) {
    engine::Log::write("menus", "Vehicle_Tap: no vehicle " + std::to_string(ID));
    return;
  }
  engine::RectTransform& rect = Vehicles[ID]->transform();
  // A tap during a hop lands the vehicle first, so hops never drift from its place.
  engine::Tweens::kill(rect, true);
  // The target is the recorded place, not the current one. A second tap 0.3 s into a 0.6 s hop
  // ends that hop and starts a full new one.
  engine::Tweens::anchoredJump(rect, m_homes[ID], kHopHeight, 1, kHopTime);
  SoundManager::effect(kVehicleSounds[*vehicle]);
}

void GarageGallery::Home_Method() {
  SoundManager::effect(&SoundManager::buttonClick);
  startRoutine(GoHome());
}

engine::Routine GarageGallery::GoHome() {
  co_await engine::Wait{0.5};
  LoadingMenuScene::GoTo("MainMenuScene");
}
