#pragma once

#include "platform/core/Behaviour.h"
#include "platform/physics/PhysicsWorld.h"

/// Keeps a hinged hose segment hanging: on every physics step its world
/// rotation about z is held within 160..200 degrees (20 either side of
/// straight down), and when it has drifted more than 0.1 physics metres from
/// the neighbour its hinge joint connects it to, it is put back on that neighbour.
class LimitRotation : public engine::Behaviour {
 public:
  static constexpr float kLowest = 160;
  static constexpr float kHighest = 200;
  /// 0.1 metres of the physics world, in canvas units.
  static constexpr float kMaxDrift = 0.1f * engine::PhysicsWorld::kUnitsPerMetre;

  void fixedUpdate() override;

 private:
  /// World rotation about z in degrees, 0..360.
  float rotationZ() const;
};
