#include "platform/physics/HingeJoint.h"

#include "platform/core/ClassRegistry.h"
#include "platform/physics/RigidBody.h"

namespace engine {

std::string HingeJoint::validateContent() {
  if (useLimits && lowerAngle > upperAngle) return "lowerAngle is above upperAngle";
  if (connectedBody && &connectedBody->gameObject() == &gameObject())
    return "connectedBody is on the joint's own object";
  return "";
}

RESCUE_CLASS(HingeJoint) {
  c.field("connectedBody", &HingeJoint::connectedBody);
  c.field("anchor", &HingeJoint::anchor);
  c.field("connectedAnchor", &HingeJoint::connectedAnchor);
  c.field("autoConfigureConnectedAnchor", &HingeJoint::autoConfigureConnectedAnchor);
  c.field("useLimits", &HingeJoint::useLimits);
  c.field("lowerAngle", &HingeJoint::lowerAngle);
  c.field("upperAngle", &HingeJoint::upperAngle);
  c.field("enableCollision", &HingeJoint::enableCollision);
  c.validate(&HingeJoint::validateContent);
}

}  // namespace engine
