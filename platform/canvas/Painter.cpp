/*
 * Shared geometry for painters: the default drawShapes turns each outline into a fan of triangles
 * and passes them all to the subclass's drawTriangles in one call.
 */
#include "platform/canvas/Painter.h"

#include <algorithm>

namespace engine {

Vec2 Painter::trianglesExtent(const std::vector<PaintVertex>& vertices, Vec2 spriteExtent) {
  // Both sides must be positive for the given extent to be used; otherwise the vertices' bounding
  // box is measured.
  if ((spriteExtent.x > 0 && spriteExtent.y > 0) || vertices.empty()) return spriteExtent;
  Vec2 lo = vertices[0].position, hi = lo;
  for (const PaintVertex& v : vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
  }
  return hi - lo;
}

Vec2 Painter::middle(const std::vector<Vec2>& points, const PaintShape& shape) {
  Vec2 sum;
  for (uint32_t i = 0; i < shape.count; ++i) sum = sum + points[shape.first + i];
  // An empty shape gives the zero vector instead of dividing by zero.
  return shape.count ? sum / static_cast<float>(shape.count) : sum;
}

void Painter::drawShapes(const std::vector<Vec2>& points, const std::vector<PaintShape>& shapes) {
  m_fans.clear();
  for (const PaintShape& s : shapes) {
    Vec2 mid = middle(points, s);
    for (uint32_t i = 0; i < s.count; ++i) {
      m_fans.push_back({mid, s.color, {}});
      m_fans.push_back({points[s.first + i], s.color, {}});
      // The remainder closes the outline: with four points, the last triangle joins point 3 to
      // point 0, making 12 vertices.
      m_fans.push_back({points[s.first + (i + 1) % s.count], s.color, {}});
    }
  }
  if (!m_fans.empty()) drawTriangles(m_fans);
}

}  // namespace engine
