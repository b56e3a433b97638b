/*
 * Supplies the defaults a graphic inherits for extent and hit testing, builds its drawing matrix,
 * and registers its two fields.
 */
#include "platform/canvas/Graphic.h"

#include <cmath>

#include "platform/core/ClassRegistry.h"
#include "platform/core/RectTransform.h"

namespace engine {

bool Graphic::extent(Painter&, Extent&) const { return false; }

bool Graphic::hitTest(Vec2 world) const {
  const RectTransform& t = transform();
  Affine m = t.localToWorld();
  // A matrix with a determinant near zero has no usable inverse.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-9f) return false;  // scaled to nothing
  return t.localRect().contains(m.inverse().apply(world));
}

Affine Graphic::paintMatrix() const {
  Affine m;
  for (const RectTransform* t = &transform(); t; t = t->parent()) {
    Vec3 turn = t->localEulerAngles() * kDegToRad, scale = t->localScale();
    // A turn of 60 degrees about y halves x; 180 degrees gives -1, a mirror image.
    Vec2 seen{scale.x * std::cos(turn.y), scale.y * std::cos(turn.x)};
    // Each parent multiplies from the left, so the child's own transform applies first.
    m = Affine::trs(t->localPosition().xy(), t->localEulerAngles().z, seen) * m;
  }
  return m;
}

}  // namespace engine

using engine::Graphic;

RESCUE_CLASS(Graphic) {
  RESCUE_FIELD(color);
  RESCUE_FIELD(raycastTarget);
}
