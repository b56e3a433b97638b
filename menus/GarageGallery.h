#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

/// The garage gallery "SelectionScene": the game's four vehicles side by side.
/// A tapped vehicle bounces and plays its own sound; home leads back to the
/// main menu through the loading screen.
class GarageGallery : public engine::Behaviour {
 public:
  /// The vehicles in the order of `Vehicle`: the fire truck, the car-loader truck, the water boat, the
  /// helicopter.
  std::vector<engine::GameObject*> Vehicles;

  void start() override;

  /// Vehicle ID (its position in `Vehicles`, 0 to 3) hops once on the spot and sounds.
  void Vehicle_Tap(int ID);
  /// Back to the main menu, 0.5 s after the click.
  void Home_Method();

  /// The loader's check: one vehicle per `Vehicle`.
  std::string check();

  /// Seconds of one hop.
  static constexpr float kHopTime = 0.6f;

 private:
  engine::Routine GoHome();

  std::vector<engine::Vec2> m_homes;  // where each vehicle stands
};
