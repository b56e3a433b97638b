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

void ParticleMesh::triangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
  for (Vec2 p : {a, b, c}) m_vertices.push_back({m_toCanvas.apply(p), color, {}});
}

void ParticleMesh::disc(Vec2 centre, float radius, Color color) {
  // Enough segments that the rim stays round at the size it is drawn.
  float canvasRadius =
      radius * std::sqrt(std::fabs(m_toCanvas.a * m_toCanvas.d - m_toCanvas.b * m_toCanvas.c));
  int segments = std::clamp(static_cast<int>(canvasRadius / 2), 8, 24);
  // Walks the rim by a fixed turn instead of calling sin and cos per segment.
  float step = 2 * kPi / static_cast<float>(segments), c = std::cos(step), s = std::sin(step);
  Vec2 spoke{radius, 0};
  for (int i = 0; i < segments; ++i) {
    Vec2 next{spoke.x * c - spoke.y * s, spoke.x * s + spoke.y * c};
    triangle(centre, centre + spoke, centre + next, color);
    spoke = next;
  }
}

void ParticleMesh::star(Vec2 centre, float radius, float degrees, Color color) {
  constexpr float kInner = 0.32f;  // depth of the notches between the points
  float start = degrees * kDegToRad;
  for (int i = 0; i < 4; ++i) {
    float a = start + static_cast<float>(i) * kPi / 2;
    Vec2 point = centre + rotated({radius, 0}, a);
    Vec2 before = centre + rotated({radius * kInner, 0}, a - kPi / 4);
    Vec2 after = centre + rotated({radius * kInner, 0}, a + kPi / 4);
    triangle(centre, before, point, color);
    triangle(centre, point, after, color);
  }
}

void ParticleMesh::rect(Vec2 centre, Vec2 size, float degrees, Color color) {
  float a = degrees * kDegToRad;
  Vec2 u = rotated({size.x / 2, 0}, a), v = rotated({0, size.y / 2}, a);
  Vec2 bl = centre - u - v, tl = centre - u + v, tr = centre + u + v, br = centre + u - v;
  triangle(bl, tl, tr, color);
  triangle(bl, tr, br, color);
}

void ParticleMesh::teardrop(Vec2 centre, float radius, Vec2 tipDirection, float tipLength, Color color) {
  disc(centre, radius, color);
  if (tipLength <= radius) return;
  // The two sides run from the tip to where they touch the disc.
  float touch = std::acos(radius / tipLength);
  Vec2 tip = centre + tipDirection * tipLength;
  Vec2 left = centre + rotated(tipDirection, touch) * radius;
  Vec2 right = centre + rotated(tipDirection, -touch) * radius;
  triangle(tip, left, right, color);
}

}  // namespace engine
