/*
 * Lists a hinge's fields for the class registry and checks its settings; PhysicsWorld::syncJoint
 * makes the actual joint from them.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/core/ClassRegistry.h"
#include "platform/physics/RigidBody.h"

namespace engine {

std::string HingeJoint::validateContent() {
  if (useLimits && lowerAngle > upperAngle) return "lowerAngle is above upperAngle";
  // Both ends would be the same Box2D body, which cannot be joined to itself; syncJoint makes no
  // joint then.
  if (connectedBody && &connectedBody->gameObject() == &gameObject())
    return "connectedBody is on the joint's own object";
  return "";
}

RESCUE_CLASS(HingeJoint) {
  RESCUE_FIELD(connectedBody);
  RESCUE_FIELD(anchor);
  RESCUE_FIELD(connectedAnchor);
  RESCUE_FIELD(autoConfigureConnectedAnchor);
  RESCUE_FIELD(useLimits);
  RESCUE_FIELD(lowerAngle);
  RESCUE_FIELD(upperAngle);
  RESCUE_FIELD(enableCollision);
  c.validate(&HingeJoint::validateContent);
}

}  // namespace engine
