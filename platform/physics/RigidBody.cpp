#include "platform/physics/RigidBody.h"

#include "platform/core/ClassRegistry.h"

namespace engine {

std::string RigidBody::validateContent() {
  if (linearDamping < 0 || angularDamping < 0) return "damping must not be negative";
  return "";
}

RESCUE_CLASS(RigidBody) {
  c.field("simulated", &RigidBody::simulated);
  c.field("gravityScale", &RigidBody::gravityScale);
  c.field("linearDamping", &RigidBody::linearDamping);
  c.field("angularDamping", &RigidBody::angularDamping);
  c.validate(&RigidBody::validateContent);
}

}  // namespace engine
