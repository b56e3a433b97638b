#pragma once

#include "platform/core/Math.h"

namespace engine {

class GameObject;

/// Placement of a scene object inside its parent's rectangle, in canvas units
/// with y up. The pivot sits at anchoredPosition from the anchor reference
/// point; the rectangle's size is the anchors' span plus sizeDelta.
class RectTransform {
 public:
  explicit RectTransform(GameObject& owner) : m_owner(owner) {}
  RectTransform(const RectTransform&) = delete;
  RectTransform& operator=(const RectTransform&) = delete;

  GameObject& gameObject() const { return m_owner; }
  RectTransform* parent() const;

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  Vec2 anchoredPosition() const { return m_anchored; }
  void setAnchoredPosition(Vec2 p) { m_anchored = p; }
  float z() const { return m_z; }

  /// Size of the rectangle after anchors.
  Vec2 size() const;
  /// The rectangle in local coordinates (relative to the pivot).
  Rect localRect() const;

  Vec3 localPosition() const;
  void setLocalPosition(Vec3 p);
  /// Euler angles in degrees; z turns a flat object in the screen plane, and drawing shows
  /// x and y as a card turning edge-on (Graphic::paintMatrix).
  Vec3 localEulerAngles() const { return m_euler; }
  void setLocalEulerAngles(Vec3 e) { m_euler = e; }
  Vec3 localScale() const { return m_scale; }
  void setLocalScale(Vec3 s) { m_scale = s; }

  Vec3 position() const;
  void setPosition(Vec3 world);
  /// World rotation about z in degrees.
  float rotation() const;
  void setRotation(float worldDegrees);
  Vec2 lossyScale() const;

  Affine localMatrix() const;
  Affine localToWorld() const;
  Affine worldToLocal() const { return localToWorld().inverse(); }
  Vec2 transformPoint(Vec2 local) const { return localToWorld().apply(local); }
  Vec2 inverseTransformPoint(Vec2 world) const { return worldToLocal().apply(world); }
  /// The four corners of the rectangle in world space: bl, tl, tr, br.
  void worldCorners(Vec2 out[4]) const;

 private:
  Vec2 anchorReference() const;

  GameObject& m_owner;
  Vec2 m_anchored{};
  float m_z = 0;
  Vec3 m_euler{};
  Vec3 m_scale{1, 1, 1};
};

}  // namespace engine
