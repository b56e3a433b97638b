#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Math.h"

namespace engine {

/// A vertex of a textured or coloured triangle, in canvas units (y up).
struct PaintVertex {
  Vec2 position;
  Color color;
  Vec2 uv;  // 0..1 across the sprite from its lower-left corner; ignored without a sprite
};

/// A filled outline of one colour: count points from first, in order round a shape that is
/// star-shaped about the mean of its points (a disc, a drop, a flame, a star, a turned square).
struct PaintShape {
  uint32_t first = 0, count = 0;
  Color color;
};

/// A text label laid out in a rectangle.
struct TextRun {
  std::string text;
  float fontSize = 48;  // canvas units
  Rect rect;            // in the label's local space
  Affine toWorld;       // local space to world space
  Color color;
  Vec2 alignment{0.5f, 0.5f};  // 0 left / bottom, 0.5 centre, 1 right / top
  bool bold = false;
};

/// What a graphic draws with. Coordinates are root-canvas units, y up, origin
/// at the screen centre; the painter maps them to pixels. Every colour drawn is
/// multiplied by the painter's modulate colour (canvas-group alpha, button tint).
class Painter {
 public:
  virtual ~Painter() = default;
  /// Triangles (three vertices each), textured with the sprite when it is not
  /// empty. spriteExtent is the size in canvas units over which the whole sprite
  /// is drawn (for the raster size); zero means the triangles' own extent.
  virtual void drawTriangles(const std::vector<PaintVertex>& vertices, const Sprite& sprite = {},
                             Vec2 spriteExtent = {}) = 0;
  /// A sprite stretched over a quad given by its corners bl, tl, tr, br.
  virtual void drawQuad(const Vec2 corners[4], Color tint, const Sprite& sprite = {}) = 0;
  /// Plain filled shapes whose outlines are in points, painted in order (particles). By default
  /// as fans of triangles round each shape's middle, all in one drawTriangles.
  virtual void drawShapes(const std::vector<Vec2>& points, const std::vector<PaintShape>& shapes);
  virtual void drawText(const TextRun&) {}
  /// The sprite's natural size in pixels (its aspect ratio), or zero when unknown.
  virtual Vec2 spriteSize(const Sprite&) { return {}; }
  /// Pixels of the target per canvas unit.
  virtual float pixelsPerUnit() const = 0;

  /// The canvas-unit size a quad's sprite is drawn over: its bottom and left edges.
  static Vec2 quadExtent(const Vec2 corners[4]) {
    return {(corners[3] - corners[0]).length(), (corners[1] - corners[0]).length()};
  }
  /// Whether a quad's corners (bl, tl, tr, br) show its sprite turned left to right (or upside
  /// down, which is that turned half round).
  static bool mirrored(const Vec2 corners[4]) {
    Vec2 across = corners[2] - corners[1], down = corners[0] - corners[1];
    return across.x * down.y - across.y * down.x > 0;  // y runs up
  }
  /// The extent given to drawTriangles, or the triangles' own when it is zero.
  static Vec2 trianglesExtent(const std::vector<PaintVertex>& vertices, Vec2 spriteExtent);
  /// The middle of a shape's outline: the mean of its points.
  static Vec2 middle(const std::vector<Vec2>& points, const PaintShape& shape);

  Color modulate() const { return m_modulate; }
  void setModulate(Color c) { m_modulate = c; }

 private:
  Color m_modulate;
  std::vector<PaintVertex> m_fans;  // reused by drawShapes
};

}  // namespace engine
