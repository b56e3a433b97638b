#pragma once

#include "platform/core/Behaviour.h"
#include "platform/physics/PhysicsWorld.h"

/// Stretches a hinged hose segment along x to cover the gap to the neighbour
/// its hinge joint connects it to, every frame: scale x is 1 up to a gap of
/// 0.1 physics metres, 10 per metre of gap up to 0.3 metres, and 3 beyond.
class SegmentDistanceScale : public engine::Behaviour {
 public:
  /// Canvas units per physics metre, the unit of the gaps above.
  static constexpr float kUnitsPerMetre = engine::PhysicsWorld::kUnitsPerMetre;

  void update() override;

  /// The x scale for a gap of metres.
  static float stretchFor(float metres);
  /// The object of the rigid body the object's hinge joint connects it to, or
  /// null without a joint or when the joint pins it to the world.
  static engine::GameObject* hingedNeighbour(const engine::GameObject& object);
};
