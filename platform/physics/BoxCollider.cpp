/*
 * Gives a collider's box in its object's own frame or in world units, and answers point queries by
 * turning the point into the box's frame, where plain range checks are enough.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/ClassRegistry.h"
#include "platform/core/RectTransform.h"

namespace engine {

namespace {
Vec2 rotate(Vec2 v, float degrees) {
  float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}
}  // namespace

bool OrientedBox::contains(Vec2 point) const {
  // With centre (0, 0), halfSize (2, 1) and rotation 90, the point (0, 1.5) turns to (1.5, 0) and
  // is inside; a point on an edge counts as inside too.
  Vec2 local = rotate(point - center, -rotation);
  return std::fabs(local.x) <= halfSize.x && std::fabs(local.y) <= halfSize.y;
}

Vec2 OrientedBox::closestPoint(Vec2 point) const {
  if (contains(point)) return point;
  Vec2 local = rotate(point - center, -rotation);
  Vec2 clamped{std::clamp(local.x, -halfSize.x, halfSize.x), std::clamp(local.y, -halfSize.y, halfSize.y)};
  return center + rotate(clamped, rotation);
}

OrientedBox BoxCollider::localBox() const {
  // Both must be 0 to take the rectangle: a size of (0, 50) is used as it is.
  if (size.x == 0 && size.y == 0) {
    Rect r = transform().localRect();
    return {r.center() + offset, {r.w / 2, r.h / 2}, 0};
  }
  return {offset, size / 2, 0};
}

OrientedBox BoxCollider::worldBox() const {
  OrientedBox local = localBox();
  const RectTransform& t = transform();
  Vec2 scale = t.lossyScale();
  Vec2 half = local.halfSize * scale;
  // A mirrored object has a negative scale, but contains() and closestPoint() need half sizes of 0
  // or more.
  return {t.transformPoint(local.center), {std::fabs(half.x), std::fabs(half.y)}, t.rotation()};
}

std::string BoxCollider::validateContent() {
  if (size.x < 0 || size.y < 0) return "size must not be negative";
  return "";
}

RESCUE_CLASS(BoxCollider) {
  RESCUE_FIELD(size);
  RESCUE_FIELD(offset);
  RESCUE_FIELD(isTrigger);
  c.validate(&BoxCollider::validateContent);
}

}  // namespace engine
