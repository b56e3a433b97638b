#pragma once

#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Math.h"

namespace engine {

/// A vertex of a textured or coloured triangle, in canvas units (y up).
struct PaintVertex {
  Vec2 position;
  Color color;
  Vec2 uv;  // 0..1 across the sprite; ignored without a sprite
};

/// What a graphic draws with. Coordinates are root-canvas units, y up, origin
/// at the screen centre; the painter maps them to pixels.
class Painter {
 public:
  virtual ~Painter() = default;
  /// Triangles (three vertices each), textured with the sprite when it is not empty.
  virtual void drawTriangles(const std::vector<PaintVertex>& vertices, const Sprite& sprite = {}) = 0;
  /// A sprite stretched over a quad given by its corners bl, tl, tr, br.
  virtual void drawQuad(const Vec2 corners[4], Color tint, const Sprite& sprite = {}) = 0;
  /// A filled disc.
  virtual void drawCircle(Vec2 centre, float radius, Color color) = 0;
  /// Canvas units per pixel of the target, for picking raster sizes.
  virtual float pixelsPerUnit() const = 0;
};

}  // namespace engine
