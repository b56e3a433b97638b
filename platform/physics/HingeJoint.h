#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class RigidBody;

/// Pins its object to a connected body (or to a point of the world when there
/// is none) at one shared point about which both may turn. The joint is made
/// at the first physics step that finds both ends in the world, from their
/// positions then, and made again when an end comes back after leaving.
class HingeJoint : public Component {
 public:
  /// The neighbour's rigid body; null pins the object to the world.
  RigidBody* connectedBody = nullptr;
  /// The pin on this object, in its local units.
  Vec2 anchor{0, 0};
  /// The pin on the connected body in its local units, or a world point
  /// without one. When auto-configured it is set where the anchor lies as the
  /// joint is made.
  Vec2 connectedAnchor{0, 0};
  bool autoConfigureConnectedAnchor = true;
  /// Limits, in degrees, of this object's turn relative to the connected body
  /// since the joint was made.
  bool useLimits = false;
  float lowerAngle = 0;
  float upperAngle = 0;
  /// Whether the two joined bodies may still touch each other.
  bool enableCollision = false;

  std::string validateContent();
};

}  // namespace engine
