/*
 * Picks the size a sprite is spread over: the given extent when both sides are positive, otherwise
 * the bounding box of the vertices, or the given extent again when there are none.
 */
#include "platform/canvas/Painter.h"

#include <algorithm>

namespace engine {

Vec2 Painter::trianglesExtent(const std::vector<PaintVertex>& vertices, Vec2 spriteExtent) {
  if ((spriteExtent.x > 0 && spriteExtent.y > 0) || vertices.empty()) return spriteExtent;
  Vec2 lo = vertices[0].position, hi = lo;
  for (const PaintVertex& v : vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
  }
  return hi - lo;
}

}  // namespace engine
