/*
 * Holds the process-wide surface size and scale, and converts between pixels and world units with
 * them.
 */
#include "platform/canvas/Screen.h"

#include "platform/canvas/Canvas.h"

namespace engine {

namespace {
int g_width = 1920;
int g_height = 1080;
float g_scale = 1;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }

void Screen::setSize(int width, int height) {
  // A size that is not positive is ignored, keeping the old one and skipping the layout.
  if (width <= 0 || height <= 0) return;
  g_width = width;
  g_height = height;
  Canvas::layoutScreenCanvases();
}

float Screen::scaleFactor() { return g_scale; }
void Screen::setScaleFactor(float pixelsPerUnit) {
  if (pixelsPerUnit > 0) g_scale = pixelsPerUnit;
}

bool Screen::contains(Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x < g_width && p.y < g_height; }

// At 1920 by 1080 and scale 2, pixel (1160, 340) becomes (100, 100).
Vec2 Screen::toWorld(Vec2 p) { return {(p.x - g_width * 0.5f) / g_scale, (g_height * 0.5f - p.y) / g_scale}; }

Vec2 Screen::toPixels(Vec2 w) { return {g_width * 0.5f + w.x * g_scale, g_height * 0.5f - w.y * g_scale}; }

}  // namespace engine
