#pragma once

#include <vector>

#include "platform/canvas/Graphic.h"
#include "platform/canvas/Painter.h"
#include "platform/canvas/Palette.h"
#include "platform/core/Math.h"

namespace engine {

class GameObject;

/// A thick, gently sagging line with a dark outline from this object's pivot
/// to another object's (a hose from its reel to the nozzle). It sags less the
/// more it is stretched, and lies tidy when the target is back at its start.
class Rope : public Graphic {
 public:
  GameObject* target = nullptr;
  /// Where on the target the rope ends, in the target's local units.
  Vec2 targetOffset;
  float width = 28;
  float outlineWidth = 6;
  Color outlineColor = palette::kInk;
  /// How far the middle hangs below the straight line when slack, in canvas units.
  float sag = 120;
  /// Length at which the rope is taut (no sag left).
  float length = 900;

  Rope() { raycastTarget = false; }

  /// Points along the rope, from this object to the target, in world space.
  std::vector<Vec2> points(int segments = 24) const;
  void paint(Painter& painter) override;
  std::string check();

 private:
  /// Adds the outlines of a band of the given width along points, with round ends.
  void strip(const std::vector<Vec2>& points, float width, Color color);
  /// Adds a half disc on the end of a band between its corners a and b, bulging towards out.
  void cap(Vec2 a, Vec2 b, Vec2 out, Color color);

  std::vector<Vec2> m_points;  // outlines, reused by every paint
  std::vector<PaintShape> m_shapes;
};

}  // namespace engine
