/*
 * Turns an image's rectangle, fill settings and sprite into a quad or a list of triangles for the
 * painter. Painting starts from the rectangle shrunk, if asked, to the sprite's aspect. A full
 * image goes out as the four corners that extent() reports; a partial one is cut in 0..1
 * coordinates by fillGeometry(), which maps each point to world space as it emits it.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"

namespace engine {

// The header names this struct as a friend, so it has to sit in namespace engine, not the unnamed
// one, to reach the private member. Writes through this pointer bypass the clamp in
// setFillAmount().
struct ImageFields {
  static constexpr float Image::*fillAmount = &Image::m_fillAmount;
};

namespace {

// One uv gives both the place in the rectangle and the sprite coordinate, so a partial fill crops
// the sprite instead of squeezing it.
PaintVertex vertexAt(Rect r, const Affine& m, Vec2 uv, Color color) {
  return {m.apply({r.x + uv.x * r.w, r.y + uv.y * r.h}), color, uv};
}

// A point of the unit square's border in the direction of angle (radians),
// seen from the square's centre, in uv (0..1) coordinates.
Vec2 borderPoint(float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  // Stretches the direction until its larger component is 1: at 45 degrees c = s = 0.707, t =
  // 1.414 and the point is the corner (1, 1). Sine and cosine are never both 0, so the division
  // holds.
  float t = 1.0f / std::max(std::fabs(c), std::fabs(s));
  return {0.5f + 0.5f * c * t, 0.5f + 0.5f * s * t};
}

// Border points in sweep order, for a triangle fan around the centre. Origin 2 (top), clockwise,
// amount 0.25 gives 0, 45 and 90 degrees: (0.5, 1), (1, 1), (1, 0.5), hence two triangles. Without
// the corner point the fan would cut straight across it.
std::vector<Vec2> radialOutline(int origin, bool clockwise, float amount) {
  // Start directions for Bottom, Right, Top, Left, in radians from +x (y up).
  static const float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};
  float start = kStart[std::clamp(origin, 0, 3)];
  float dir = clockwise ? -1.0f : 1.0f;
  float sweep = amount * 2 * kPi;
  // Distances along the sweep: its ends and every corner (45 degrees plus quarter turns) it passes.
  std::vector<float> along{0, sweep};
  for (int k = -8; k <= 8; ++k) {
    float a = (kPi / 4 + k * kPi / 2 - start) * dir;
    // A corner that coincides with an end of the sweep is left out, as it would add a triangle
    // without area.
    if (a > 1e-5f && a < sweep - 1e-5f) along.push_back(a);
  }
  std::sort(along.begin(), along.end());
  std::vector<Vec2> points;
  points.reserve(along.size());
  for (float a : along) points.push_back(borderPoint(start + dir * a));
  return points;
}

}  // namespace

void Image::setFillAmount(float amount) { m_fillAmount = std::clamp(amount, 0.0f, 1.0f); }

std::vector<PaintVertex> Image::fillGeometry(Rect r, const Affine& m, FillMethod method, int origin,
                                             bool clockwise, float amount, Color color) {
  std::vector<PaintVertex> out;
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return out;
  auto quad = [&](Vec2 lo, Vec2 hi) {
    Vec2 bl = lo, tl{lo.x, hi.y}, tr = hi, br{hi.x, lo.y};
    for (Vec2 uv : {bl, tl, tr, bl, tr, br}) out.push_back(vertexAt(r, m, uv, color));
  };
  switch (method) {
    case FillMethod::Horizontal:
      // Origin 1 fills from the right: amount 0.25 covers x from 0.75 to 1.
      origin == 1 ? quad({1 - amount, 0}, {1, 1}) : quad({0, 0}, {amount, 1});
      break;
    case FillMethod::Vertical:
      origin == 1 ? quad({0, 1 - amount}, {1, 1}) : quad({0, 0}, {1, amount});
      break;
    case FillMethod::Radial360: {
      std::vector<Vec2> outline = radialOutline(origin, clockwise, amount);
      PaintVertex centre = vertexAt(r, m, {0.5f, 0.5f}, color);
      for (size_t i = 0; i + 1 < outline.size(); ++i) {
        out.push_back(centre);
        out.push_back(vertexAt(r, m, outline[i], color));
        out.push_back(vertexAt(r, m, outline[i + 1], color));
      }
      break;
    }
  }
  return out;
}

Rect Image::drawnRect(Painter& painter) const {
  Rect r = transform().localRect();
  if (!preserveAspect || sprite.empty()) return r;
  Vec2 natural = painter.spriteSize(sprite);
  if (natural.x <= 0 || natural.y <= 0 || r.w <= 0 || r.h <= 0) return r;
  // Shrink one side to the sprite's aspect, keeping the pivot's place.
  Vec2 pivot = transform().pivot;
  float aspect = natural.x / natural.y;
  // A 200 by 100 rectangle with a square sprite and pivot 0.5 becomes 100 wide and moves 50 right.
  // The shift needs the old width, so it comes before r.w changes.
  if (r.w / r.h > aspect) {
    float w = r.h * aspect;
    r.x += (r.w - w) * pivot.x;
    r.w = w;
  } else {
    float h = r.w / aspect;
    r.y += (r.h - h) * pivot.y;
    r.h = h;
  }
  return r;
}

bool Image::extent(Painter& painter, Extent& out) const {
  Rect r = drawnRect(painter);
  Affine m = paintMatrix();
  Vec2 corners[4] = {m.apply({r.x, r.y}), m.apply({r.x, r.y + r.h}), m.apply({r.x + r.w, r.y + r.h}),
                     m.apply({r.x + r.w, r.y})};
  std::copy(corners, corners + 4, out.corners);
  out.fills = m_fillAmount >= 1;
  out.tint = color;
  // Points at this image's own member, so the extent must not outlive the image.
  out.sprite = sprite.empty() ? nullptr : &sprite;
  return true;
}

void Image::paint(Painter& painter) {
  if (m_fillAmount <= 0 || color.a <= 0)
    return;  // nothing shows: spots waiting to fade in, clear touch areas
  if (m_fillAmount >= 1) {
    Extent quad;
    extent(painter, quad);
    painter.drawQuad(quad.corners, color, sprite);
    return;
  }
  Rect r = drawnRect(painter);
  Affine m = paintMatrix();
  Vec2 spriteExtent = Vec2{r.w, r.h} * transform().lossyScale();
  painter.drawTriangles(fillGeometry(r, m, fillMethod, fillOrigin, fillClockwise, m_fillAmount, color),
                        sprite, spriteExtent);
}

std::string Image::check() {
  if (m_fillAmount < 0 || m_fillAmount > 1) return "fillAmount must be within 0..1";
  // Origins 2 and 3 pass only for Radial360; the straight fills have two ends.
  int origins = fillMethod == FillMethod::Radial360 ? 4 : 2;
  if (fillOrigin < 0 || fillOrigin >= origins) return "fillOrigin out of range for the fill method";
  return "";
}

}  // namespace engine

using engine::Image;

RESCUE_ENUM(Image::FillMethod, "FillMethod", {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});

RESCUE_CLASS(Image) {
  c.base<engine::Graphic>();
  RESCUE_FIELD(sprite);
  c.field("fillAmount", engine::ImageFields::fillAmount);
  RESCUE_FIELD(fillMethod);
  RESCUE_FIELD(fillOrigin);
  RESCUE_FIELD(fillClockwise);
  RESCUE_FIELD(preserveAspect);
  RESCUE_PROPERTY(alpha);
  c.validate(&Image::check);
}
