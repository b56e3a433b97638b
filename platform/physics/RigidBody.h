#pragma once

#include <string>

#include "platform/core/Component.h"

namespace engine {

/// Makes its object a non-static body, so that its colliders touch static
/// ones. By default the body is moved by its transform: no gravity, and the
/// bodies hinged to it follow it. A simulated body is moved by the world
/// (gravity, joints, damping) and writes its position and rotation back to
/// its transform after every step; setting its transform from code moves it there.
class RigidBody : public Component {
 public:
  bool simulated = false;
  /// Simulated bodies only: multiplies the world's gravity.
  float gravityScale = 1;
  float linearDamping = 0;
  float angularDamping = 0.05f;

  std::string validateContent();
};

}  // namespace engine
