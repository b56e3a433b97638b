#pragma once

#include <vector>

#include "platform/canvas/Painter.h"
#include "platform/core/Math.h"

namespace engine {

/// Outlines of particle shapes, given in an object's own space and stored in
/// canvas space, for one painter call.
class ParticleMesh {
 public:
  /// Fills points and shapes (emptied first), keeping their capacity from frame to frame.
  ParticleMesh(const Affine& toCanvas, std::vector<Vec2>& points, std::vector<PaintShape>& shapes)
      : m_toCanvas(toCanvas), m_points(points), m_shapes(shapes) {
    m_points.clear();
    m_shapes.clear();
  }

  void disc(Vec2 centre, float radius, Color color);
  /// A four-pointed star.
  void star(Vec2 centre, float radius, float degrees, Color color);
  void rect(Vec2 centre, Vec2 size, float degrees, Color color);
  /// A disc drawn out to a point at tipLength from its centre along tipDirection (a unit vector).
  void teardrop(Vec2 centre, float radius, Vec2 tipDirection, float tipLength, Color color);

  const std::vector<Vec2>& points() const { return m_points; }
  const std::vector<PaintShape>& shapes() const { return m_shapes; }

 private:
  /// Segments that keep a rim of this radius round at the size it is drawn.
  int rimSegments(float radius) const;
  /// Points of the rim from angle from, turning by step, count of them.
  void arc(Vec2 centre, float radius, float from, float step, int count);
  void point(Vec2 p) { m_points.push_back(m_toCanvas.apply(p)); }
  /// Ends the shape whose points were added since the last one.
  void close(Color color);

  Affine m_toCanvas;
  std::vector<Vec2>& m_points;
  std::vector<PaintShape>& m_shapes;
  uint32_t m_first = 0;
};

}  // namespace engine
