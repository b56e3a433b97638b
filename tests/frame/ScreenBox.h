#pragma once

#include <algorithm>
#include <ostream>

#include "platform/canvas/Canvas.h"
#include "platform/core/GameObject.h"

/// An object's rectangle in screen pixels (y down), as the player sees it.
struct ScreenBox {
  engine::Vec2 lo, hi;

  /// The upright box around the object's rectangle, turned or not.
  static ScreenBox of(const engine::GameObject& o) {
    engine::Vec2 c[4];
    o.transform().worldCorners(c);
    const engine::Canvas* canvas = engine::Canvas::of(o);
    ScreenBox box{canvas->canvasToScreen(c[0]), canvas->canvasToScreen(c[0])};
    for (engine::Vec2 corner : c) {
      engine::Vec2 p = canvas->canvasToScreen(corner);
      box.lo = {std::min(box.lo.x, p.x), std::min(box.lo.y, p.y)};
      box.hi = {std::max(box.hi.x, p.x), std::max(box.hi.y, p.y)};
    }
    return box;
  }
  static ScreenBox screen(int width, int height) {
    return {{0, 0}, {static_cast<float>(width), static_cast<float>(height)}};
  }

  bool overlaps(const ScreenBox& o) const {
    return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y;
  }
  bool inside(const ScreenBox& o) const {
    return lo.x >= o.lo.x && lo.y >= o.lo.y && hi.x <= o.hi.x && hi.y <= o.hi.y;
  }
  /// This box shrunk by a margin on every side.
  ScreenBox inset(float margin) const {
    return {lo + engine::Vec2{margin, margin}, hi - engine::Vec2{margin, margin}};
  }
};

inline std::ostream& operator<<(std::ostream& out, const ScreenBox& b) {
  return out << b.lo.x << "," << b.lo.y << " - " << b.hi.x << "," << b.hi.y;
}
