#pragma once

#include "platform/core/Math.h"

namespace engine {

/// The size of the drawing surface in pixels and the main mapping between
/// screen pixels (y down, origin top left) and world space (the root canvas
/// space: canvas units, y up, origin at the screen centre).
class Screen {
 public:
  static int width();
  static int height();
  /// Sets the pixel size and lays out the screen canvases for it.
  static void setSize(int width, int height);

  /// Pixels per world unit: the scale factor of the scene's main canvas.
  static float scaleFactor();
  static void setScaleFactor(float pixelsPerUnit);

  /// Whether a point (pixels, y down) lies on the drawing surface.
  static bool contains(Vec2 screenPixels);

  static Vec2 toWorld(Vec2 screenPixels);
  static Vec2 toPixels(Vec2 world);
};

}  // namespace engine
