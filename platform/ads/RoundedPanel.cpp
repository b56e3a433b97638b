#include "platform/ads/RoundedPanel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/canvas/Painter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"

namespace engine {

RESCUE_CLASS(RoundedPanel) {
  c.base<Graphic>();
  RESCUE_FIELD(outlineColor);
  RESCUE_FIELD(outlineWidth);
  RESCUE_FIELD(cornerRadius);
}

namespace {

constexpr int kArcSegments = 10;

// A triangle fan from a point inside r (the centre moved by hub, a fraction of the size) over the rounded
// outline.
void addRoundedRect(std::vector<PaintVertex>& out, Rect r, float radius, const Affine& m, Color color,
                    Vec2 hub = {}) {
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
  const Vec2 corners[4] = {{r.x + r.w - radius, r.y + r.h - radius},
                           {r.x + radius, r.y + r.h - radius},
                           {r.x + radius, r.y + radius},
                           {r.x + r.w - radius, r.y + radius}};
  std::vector<Vec2> outline;
  for (int corner = 0; corner < 4; ++corner)
    for (int i = 0; i <= kArcSegments; ++i) {
      float angle = (corner + float(i) / kArcSegments) * float(M_PI) / 2;
      outline.push_back(
          {corners[corner].x + radius * std::cos(angle), corners[corner].y + radius * std::sin(angle)});
    }
  Vec2 centre = m.apply(r.center() + Vec2{hub.x * r.w, hub.y * r.h});
  for (size_t i = 0; i < outline.size(); ++i) {
    out.push_back({centre, color, {}});
    out.push_back({m.apply(outline[i]), color, {}});
    out.push_back({m.apply(outline[(i + 1) % outline.size()]), color, {}});
  }
}

}  // namespace

void RoundedPanel::paint(Painter& painter) {
  Rect r = transform().localRect();
  Affine m = transform().localToWorld();
  std::vector<PaintVertex> triangles;
  float w = std::max(0.0f, outlineWidth);
  if (w > 0) addRoundedRect(triangles, r, cornerRadius, m, outlineColor);
  Rect inner{r.x + w, r.y + w, r.w - 2 * w, r.h - 2 * w};
  if (inner.w > 0 && inner.h > 0) {
    // Twice from different hubs: the rasteriser can leave pixels out along shared triangle edges, and
    // each fan covers the other's edges, so no outline shows through the fill.
    addRoundedRect(triangles, inner, cornerRadius - w, m, color);
    addRoundedRect(triangles, inner, cornerRadius - w, m, color, {0.13f, 0.09f});
  }
  painter.drawTriangles(triangles);
}

}  // namespace engine
