#include "platform/ui/Rope.h"

#include "platform/canvas/Painter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"

namespace engine {

namespace {
Vec2 unitOr(Vec2 v, Vec2 fallback) {
  float length = v.length();
  return length > 1e-6f ? v / length : fallback;
}
}  // namespace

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
  float stretch = std::clamp((to - from).length() / std::max(length, 1.0f), 0.0f, 1.0f);
  // A quadratic curve whose middle hangs below the straight line: most when
  // half pulled out, none when taut, and none when stowed at its reel.
  float dip = sag * (1 - stretch * stretch) * std::min(1.0f, stretch * 4);
  Vec2 control = (from + to) * 0.5f - Vec2{0, 2 * dip};
  std::vector<Vec2> out;
  for (int i = 0; i <= segments; ++i) {
    float t = static_cast<float>(i) / segments;
    out.push_back(from * ((1 - t) * (1 - t)) + control * (2 * (1 - t) * t) + to * (t * t));
  }
  return out;
}

void Rope::strip(Painter& painter, const std::vector<Vec2>& points, float width, Color color,
                 std::vector<PaintVertex>& triangles) {
  // One band whose neighbouring quads share their edges (mitred at each point), so no joint
  // needs hiding; round caps at the two ends.
  triangles.clear();
  Vec2 lastA, lastB;
  bool started = false;
  for (size_t i = 0; i < points.size(); ++i) {
    Vec2 before = i > 0 ? points[i] - points[i - 1] : Vec2{};
    Vec2 after = i + 1 < points.size() ? points[i + 1] - points[i] : Vec2{};
    Vec2 along = unitOr(unitOr(before, {}) + unitOr(after, {}), unitOr(after, unitOr(before, {1, 0})));
    Vec2 side{-along.y, along.x};
    // The mitre keeps the band its width where the line bends (gently: the curve is smooth).
    Vec2 normal = unitOr(Vec2{-before.y, before.x}, side);
    float stretch = 1 / std::max(0.5f, side.x * normal.x + side.y * normal.y);
    Vec2 a = points[i] + side * (width / 2 * stretch), b = points[i] - side * (width / 2 * stretch);
    if (started && (points[i] - points[i - 1]).length() > 0)
      for (Vec2 p : {lastA, lastB, b, lastA, b, a}) triangles.push_back({p, color, {}});
    lastA = a, lastB = b, started = true;
  }
  if (!triangles.empty()) painter.drawTriangles(triangles);
  painter.drawCircle(points.front(), width / 2, color);
  painter.drawCircle(points.back(), width / 2, color);
}

void Rope::paint(Painter& painter) {
  if (!target) return;
  std::vector<Vec2> line = points();
  strip(painter, line, width + 2 * outlineWidth, outlineColor, m_triangles);
  strip(painter, line, width, color, m_triangles);
}

std::string Rope::check() {
  if (width <= 0 || outlineWidth < 0) return "width must be positive and outlineWidth not negative";
  return "";
}

}  // namespace engine
