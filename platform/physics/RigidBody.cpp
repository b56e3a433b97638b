/*
 * Lists the rigid body's fields for the class registry and reports negative damping, which
 * PhysicsWorld::syncBody would raise to 0.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/ClassRegistry.h"

namespace engine {

std::string RigidBody::validateContent() {
  if (linearDamping < 0 || angularDamping < 0) return "damping must not be negative";
  return "";
}

RESCUE_CLASS(RigidBody) {
  RESCUE_FIELD(simulated);
  RESCUE_FIELD(gravityScale);
  RESCUE_FIELD(linearDamping);
  RESCUE_FIELD(angularDamping);
  c.validate(&RigidBody::validateContent);
}

}  // namespace engine
