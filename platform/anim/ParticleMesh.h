#pragma once

#include <vector>

#include "platform/canvas/Painter.h"
#include "platform/core/Math.h"

namespace engine {

/// Coloured triangles of particle shapes, given in an object's own space and
/// stored in canvas space, for one painter call.
class ParticleMesh {
 public:
  /// Fills vertices (emptied first), keeping its capacity from frame to frame.
  ParticleMesh(const Affine& toCanvas, std::vector<PaintVertex>& vertices)
      : m_toCanvas(toCanvas), m_vertices(vertices) {
    m_vertices.clear();
  }

  void disc(Vec2 centre, float radius, Color color);
  /// A four-pointed star.
  void star(Vec2 centre, float radius, float degrees, Color color);
  void rect(Vec2 centre, Vec2 size, float degrees, Color color);
  /// A disc drawn out to a point at tipLength from its centre along tipDirection (a unit vector).
  void teardrop(Vec2 centre, float radius, Vec2 tipDirection, float tipLength, Color color);

  const std::vector<PaintVertex>& vertices() const { return m_vertices; }

 private:
  void triangle(Vec2 a, Vec2 b, Vec2 c, Color color);

  Affine m_toCanvas;
  std::vector<PaintVertex>& m_vertices;
};

}  // namespace engine
