/*
 * Hit-tests a graphic by taking the world point back into its rectangle's local space, so rotation
 * and scale need no special handling, and registers its fields by name.
 */
#include "platform/render/Graphic.h"

#include <cmath>

#include "platform/core/ClassRegistry.h"

namespace engine {

bool Graphic::hitTest(Vec2 world) const {
  const RectTransform& t = transform();
  Affine m = t.localToWorld();
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-9f) return false;  // scaled to nothing
  return t.localRect().contains(m.inverse().apply(world));
}

}  // namespace engine

using engine::Graphic;

RESCUE_CLASS(Graphic) {
  c.field("color", &Graphic::color);
  c.field("raycastTarget", &Graphic::raycastTarget);
}
