/*
 * Draws a curved line from this object to a point on the target. points() samples a quadratic
 * curve in world space, and paint() passes the same samples to strip() twice, first wide for the
 * outline and then narrow for the rope, so the second covers the middle of the first.
 */
#include "platform/ui/Rope.h"

#include "platform/canvas/Painter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"

namespace engine {

RESCUE_CLASS(Rope) {
  c.base<Graphic>();
  RESCUE_FIELD(target);
  RESCUE_FIELD(targetOffset);
  RESCUE_FIELD(width);
  RESCUE_FIELD(outlineWidth);
  RESCUE_FIELD(outlineColor);
  RESCUE_FIELD(sag);
  RESCUE_FIELD(length);
  c.validate(&Rope::check);
}

std::vector<Vec2> Rope::points(int segments) const {
  Vec2 from = transform().position().xy();
  if (!target) return {from};
  Vec2 to = target->transform().transformPoint(targetOffset);
  // The lower bound of 1 keeps a zero length from dividing by zero.
  float stretch = std::clamp((to - from).length() / std::max(length, 1.0f), 0.0f, 1.0f);
  // A quadratic curve whose middle hangs below the straight line: most when
  // half pulled out, none when taut, and none when stowed at its reel.
  float dip = sag * (1 - stretch * stretch) * std::min(1.0f, stretch * 4);
  // A quadratic curve passes its middle at half the control point's offset, hence the factor 2.
  // With sag 120, length 900 and a distance of 450, dip is 90 and the control point drops by 180.
  Vec2 control = (from + to) * 0.5f - Vec2{0, 2 * dip};
  std::vector<Vec2> out;
  for (int i = 0; i <= segments; ++i) {
    float t = static_cast<float>(i) / segments;
    out.push_back(from * ((1 - t) * (1 - t)) + control * (2 * (1 - t) * t) + to * (t * t));
  }
  return out;
}

void Rope::strip(Painter& painter, const std::vector<Vec2>& points, float width, Color color) {
  std::vector<PaintVertex> tris;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Vec2 d = points[i + 1] - points[i];
    float len = d.length();
    // Coinciding points have no direction to build a normal from.
    if (len <= 0) continue;
    Vec2 n = Vec2{-d.y, d.x} * (width / 2 / len);
    Vec2 a = points[i] + n, b = points[i] - n, c = points[i + 1] - n, e = points[i + 1] + n;
    for (Vec2 p : {a, b, c, a, c, e}) tris.push_back({p, color, {}});
  }
  if (!tris.empty()) painter.drawTriangles(tris);
  // Round joints and ends hide the seams between segments.
  for (Vec2 p : points) painter.drawCircle(p, width / 2, color);
}

void Rope::paint(Painter& painter) {
  if (!target) return;
  std::vector<Vec2> line = points();
  // With the default widths the outline is 28 + 2 * 6 = 40 wide.
  strip(painter, line, width + 2 * outlineWidth, outlineColor);
  strip(painter, line, width, color);
}

std::string Rope::check() {
  if (width <= 0 || outlineWidth < 0) return "width must be positive and outlineWidth not negative";
  return "";
}

}  // namespace engine
