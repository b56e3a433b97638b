#pragma once

#include <functional>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

/// The truck-and-bar animation of the splash and loading screens: two halves
/// of 4 s each, Linear, the truck's local position and the bar's fill moving
/// together. Each half's fill tween calls `done` when it completes.
class TruckBarTween {
 public:
  static constexpr float kHalfSeconds = 4;

  /// Bar to 0, then truck to (74, 25, 0) and bar to 0.5.
  static void firstHalf(engine::Image* bar, engine::GameObject* truck, std::function<void()> done);
  /// Truck to (505, 25, 0) and bar to 1.
  static void secondHalf(engine::Image* bar, engine::GameObject* truck, std::function<void()> done);

 private:
  static void half(engine::Image* bar, engine::GameObject* truck, engine::Vec3 truckTo, float fillTo,
                   std::function<void()> done);
};
