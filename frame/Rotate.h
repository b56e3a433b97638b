#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

/// A constant spin of 100 degrees a second about the object's y axis, for as
/// long as the object is active; the other angles stay as they were at scene start.
class Rotate : public engine::Behaviour {
 public:
  static constexpr float kDegreesPerSecond = 100;

  void start() override;
  void update() override;

 private:
  /// Euler angles in degrees; y is kept within 0..360.
  engine::Vec3 angle;
};
