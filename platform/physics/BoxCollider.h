#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

/// A rectangle turned by `rotation` degrees about its centre.
struct OrientedBox {
  Vec2 center;
  Vec2 halfSize;
  float rotation = 0;

  bool contains(Vec2 point) const;
  /// The point of the box nearest to point; a point inside is returned as it is.
  Vec2 closestPoint(Vec2 point) const;
};

/// A box on its object that takes part in contacts. It follows the object's
/// world position, rotation and scale at every physics step. On an object
/// without a rigid body it is static: two static colliders never touch.
class BoxCollider : public Component {
 public:
  /// Local units of the object; (0, 0) takes the object's rectangle.
  Vec2 size{0, 0};
  /// From the pivot (from the rectangle's centre when size is (0, 0)), local units.
  Vec2 offset{0, 0};
  /// A trigger reports contacts and pushes nothing. Contacts are reported only
  /// for pairs in which at least one collider is a trigger.
  bool isTrigger = false;

  /// The box in the object's local frame, before its scale.
  OrientedBox localBox() const;
  /// The box in world (root canvas) units.
  OrientedBox worldBox() const;

  std::string validateContent();
};

}  // namespace engine
