/*
 * Builds filled outlines as runs of points in one shared list, each run with its colour. A shape
 * method adds its points, directly or through arc(), and then calls close(), which turns
 * everything since m_first into one shape and moves m_first on. Each shape must be closed before
 * the next begins, or the two would merge.
 */
#include "platform/anim/ParticleMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vec2 rotated(Vec2 v, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void ParticleMesh::close(Color color) {
  auto end = static_cast<uint32_t>(m_points.size());
  // Fewer than three points enclose no area, so they are taken back out of the list below.
  if (end - m_first >= 3) m_shapes.push_back({m_first, end - m_first, color});
  m_points.resize(end - m_first >= 3 ? end : m_first);
  m_first = static_cast<uint32_t>(m_points.size());
}

// The root of the determinant is the average scale: radius 10 on a canvas scaled by 3 counts as 30
// and gets 15 segments.
int ParticleMesh::rimSegments(float radius) const {
  float canvasRadius =
      radius * std::sqrt(std::fabs(m_toCanvas.a * m_toCanvas.d - m_toCanvas.b * m_toCanvas.c));
  return std::clamp(static_cast<int>(canvasRadius / 2), 8, 48);
}

void ParticleMesh::arc(Vec2 centre, float radius, float from, float step, int count) {
  // Walks the rim by a fixed turn instead of calling sin and cos per point.
  float c = std::cos(step), s = std::sin(step);
  Vec2 spoke = rotated({radius, 0}, from);
  for (int i = 0; i < count; ++i) {
    point(centre + spoke);
    spoke = {spoke.x * c - spoke.y * s, spoke.x * s + spoke.y * c};
  }
}

void ParticleMesh::disc(Vec2 centre, float radius, Color color) {
  int segments = rimSegments(radius);
  arc(centre, radius, 0, 2 * kPi / static_cast<float>(segments), segments);
  close(color);
}

void ParticleMesh::star(Vec2 centre, float radius, float degrees, Color color) {
  constexpr float kInner = 0.32f;  // depth of the notches between the points
  float start = degrees * kDegToRad;
  for (int i = 0; i < 4; ++i) {
    float a = start + static_cast<float>(i) * kPi / 2;
    point(centre + rotated({radius, 0}, a));
    point(centre + rotated({radius * kInner, 0}, a + kPi / 4));
  }
  close(color);
}

void ParticleMesh::rect(Vec2 centre, Vec2 size, float degrees, Color color) {
  float a = degrees * kDegToRad;
  Vec2 u = rotated({size.x / 2, 0}, a), v = rotated({0, size.y / 2}, a);
  for (Vec2 corner : {centre - u - v, centre + u - v, centre + u + v, centre - u + v}) point(corner);
  close(color);
}

void ParticleMesh::teardrop(Vec2 centre, float radius, Vec2 tipDirection, float tipLength, Color color) {
  // From a tip on or inside the rim no two sides can be drawn, and acos would have no answer for a
  // ratio above 1.
  if (tipLength <= radius) {
    disc(centre, radius, color);
    return;
  }
  // The tip, then the rim round the back between where the two sides touch it.
  float touch = std::acos(radius / tipLength);
  float heading = std::atan2(tipDirection.y, tipDirection.x);
  // With tipLength twice the radius, touch is 60 degrees and the rim covers the remaining 240.
  float sweep = 2 * (kPi - touch);
  int segments = std::max(3, static_cast<int>(std::ceil(rimSegments(radius) * sweep / (2 * kPi))));
  point(centre + tipDirection * tipLength);
  // An open arc needs both its ends, hence one point more than segments.
  arc(centre, radius, heading + touch, sweep / static_cast<float>(segments), segments + 1);
  close(color);
}

}  // namespace engine
