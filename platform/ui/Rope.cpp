#include "platform/ui/Rope.h"

#include <algorithm>
#include <cmath>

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

void Rope::cap(Vec2 a, Vec2 b, Vec2 out, Color color) {
  // A half disc on the band's end from corner a round to corner b, bulging outwards.
  constexpr int kSegments = 12;
  Vec2 centre = (a + b) * 0.5f, side = a - centre;
  Vec2 bulge = out * side.length();
  auto first = static_cast<uint32_t>(m_points.size());
  m_points.push_back(a);
  for (int i = 1; i < kSegments; ++i) {
    float t = kPi * static_cast<float>(i) / kSegments;
    m_points.push_back(centre + side * std::cos(t) + bulge * std::sin(t));
  }
  m_points.push_back(b);
  m_shapes.push_back({first, kSegments + 1, color});
}

void Rope::strip(const std::vector<Vec2>& points, float width, Color color) {
  // One band of quads that share their edges (mitred at each point) and a round cap at each end,
  // none over another, so a see-through hose is as even as an opaque one.
  Vec2 lastA, lastB, along;
  for (size_t i = 0; i < points.size(); ++i) {
    Vec2 before = i > 0 ? points[i] - points[i - 1] : Vec2{};
    Vec2 after = i + 1 < points.size() ? points[i + 1] - points[i] : Vec2{};
    along = unitOr(unitOr(before, {}) + unitOr(after, {}), unitOr(after, unitOr(before, {1, 0})));
    Vec2 side{-along.y, along.x};
    // The mitre keeps the band its width where the line bends (gently: the curve is smooth).
    Vec2 normal = unitOr(Vec2{-before.y, before.x}, side);
    float half = width / 2 / std::max(0.5f, side.x * normal.x + side.y * normal.y);
    Vec2 a = points[i] + side * half, b = points[i] - side * half;
    if (i == 0) cap(a, b, along * -1.0f, color);
    if (i > 0 && before.length() > 0) {
      auto first = static_cast<uint32_t>(m_points.size());
      m_points.insert(m_points.end(), {lastA, lastB, b, a});
      m_shapes.push_back({first, 4, color});
    }
    lastA = a, lastB = b;
  }
  cap(lastA, lastB, along, color);
}

void Rope::paint(Painter& painter) {
  if (!target) return;
  std::vector<Vec2> line = points();
  m_points.clear();
  m_shapes.clear();
  strip(line, width + 2 * outlineWidth, outlineColor);
  strip(line, width, color);
  painter.drawShapes(m_points, m_shapes);
}

std::string Rope::check() {
  if (width <= 0 || outlineWidth < 0) return "width must be positive and outlineWidth not negative";
  return "";
}

}  // namespace engine
