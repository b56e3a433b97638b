/*
 * Computes a rectangle's size, placement and world transform from its anchors, pivot and parent.
 * Nothing derived is cached: queries climb the parent chain, so a changed field shows in the next
 * call at a cost that grows with depth. The setters turn a local or world value back into the
 * stored offset, z and angle.
 */
#include "platform/core/RectTransform.h"

#include "platform/core/GameObject.h"

namespace engine {

RectTransform* RectTransform::parent() const {
  GameObject* p = m_owner.parent();
  return p ? &p->transform() : nullptr;
}

// A parent 200 wide, anchors at 0.25 and 0.75 and a sizeDelta of 10 give 200 * 0.5 + 10 = 110;
// equal anchors leave sizeDelta alone.
Vec2 RectTransform::size() const {
  RectTransform* p = parent();
  Vec2 parentSize = p ? p->size() : Vec2{0, 0};
  return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::localRect() const {
  Vec2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// For a centred parent 200 wide and anchors at 0.25 and 0.75, lo is -50 and hi is 50, so a pivot
// of 0.5 gives 0.
Vec2 RectTransform::anchorReference() const {
  RectTransform* p = parent();
  if (!p) return {0, 0};
  Rect pr = p->localRect();
  Vec2 lo{pr.x + anchorMin.x * pr.w, pr.y + anchorMin.y * pr.h};
  Vec2 hi{pr.x + anchorMax.x * pr.w, pr.y + anchorMax.y * pr.h};
  return lo + (hi - lo) * pivot;
}

Vec3 RectTransform::localPosition() const { return Vec3(anchorReference() + m_anchored, m_z); }

// The offset is worked out from the present anchors, pivot and parent size; changing those later
// moves the object.
void RectTransform::setLocalPosition(Vec3 p) {
  m_anchored = p.xy() - anchorReference();
  m_z = p.z;
}

Affine RectTransform::localMatrix() const {
  return Affine::trs(localPosition().xy(), m_euler.z, {m_scale.x, m_scale.y});
}

Affine RectTransform::localToWorld() const {
  RectTransform* p = parent();
  return p ? p->localToWorld() * localMatrix() : localMatrix();
}

// Depth adds up along the chain unscaled, while x and y go through the parent's full matrix.
Vec3 RectTransform::position() const {
  RectTransform* p = parent();
  Vec2 xy = p ? p->localToWorld().apply(localPosition().xy()) : localPosition().xy();
  return Vec3(xy, p ? p->position().z + m_z : m_z);
}

void RectTransform::setPosition(Vec3 world) {
  RectTransform* p = parent();
  if (!p) {
    setLocalPosition(world);
    return;
  }
  setLocalPosition(Vec3(p->worldToLocal().apply(world.xy()), world.z - p->position().z));
}

float RectTransform::rotation() const {
  RectTransform* p = parent();
  return m_euler.z + (p ? p->rotation() : 0.0f);
}

void RectTransform::setRotation(float worldDegrees) {
  RectTransform* p = parent();
  m_euler.z = worldDegrees - (p ? p->rotation() : 0.0f);
}

Vec2 RectTransform::lossyScale() const {
  RectTransform* p = parent();
  Vec2 s{m_scale.x, m_scale.y};
  return p ? s * p->lossyScale() : s;
}

void RectTransform::worldCorners(Vec2 out[4]) const {
  Rect r = localRect();
  Affine m = localToWorld();
  out[0] = m.apply({r.x, r.y});
  out[1] = m.apply({r.x, r.y + r.h});
  out[2] = m.apply({r.x + r.w, r.y + r.h});
  out[3] = m.apply({r.x + r.w, r.y});
}

}  // namespace engine
