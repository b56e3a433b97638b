/*
 * Fits screen canvases to the screen and converts points between pixels and canvas units. Enabling
 * and disabling maintain a shared list of canvases, and both lay out the screen canvases again,
 * which also gives Screen its one scale factor. That factor is not cached: each call works it out
 * from the root canvas's settings and the current screen size. The walks up the hierarchy see
 * enabled canvases only, so disabling one can turn a canvas below it into a screen canvas.
 */
#include "platform/canvas/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/Screen.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"

namespace engine {

namespace {
// Enabled canvases in the order they were enabled.
std::vector<Canvas*>& enabledCanvases() {
  // The pointers are not owned; onDisable must remove a canvas before it goes away.
  static std::vector<Canvas*> list;
  return list;
}

Canvas* enabledCanvasOn(const GameObject& o) {
  for (Canvas* c : o.getComponents<Canvas>())
    if (c->enabled()) return c;
  return nullptr;
}
}  // namespace

const std::vector<std::string>& Canvas::sortingLayers() {
  // The position here is the index sortingLayerIndex returns, so the order matters.
  static const std::vector<std::string> layers{"Default", "Drag"};
  return layers;
}

int Canvas::sortingLayerIndex(const std::string& name) {
  const auto& layers = sortingLayers();
  auto it = std::find(layers.begin(), layers.end(), name);
  return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

Canvas* Canvas::of(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (Canvas* c = enabledCanvasOn(*o)) return c;
  return nullptr;
}

bool Canvas::isScreenCanvas() const {
  // Starts at the parent, because of() on the own object would find this canvas itself.
  GameObject* p = gameObject().parent();
  return !p || !of(*p);
}

// Keeps climbing after a match, so the topmost enabled canvas wins, whereas of() stops at the
// nearest.
Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (GameObject* o = gameObject().parent(); o; o = o->parent())
    if (Canvas* c = enabledCanvasOn(*o)) root = c;
  return root;
}

// For a 3840x1080 screen and a 1920x1080 reference the ratios are 2 and 1: Expand gives 1, Shrink
// 2, and a match of 0.5 about 1.41.
float Canvas::computeScaleFactor(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match) {
  // Keeps zero sizes out of the divisions and logarithms, and callers can divide by the result.
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  float sx = screen.x / reference.x, sy = screen.y / reference.y;
  switch (mode) {
    case ScreenMatchMode::Expand:
      return std::min(sx, sy);
    case ScreenMatchMode::Shrink:
      return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  float t = std::clamp(match, 0.0f, 1.0f);
  // Blending logarithms treats doubling and halving alike: ratios 2 and 0.5 meet at 1, not at
  // 1.25.
  return std::exp2(lerp(std::log2(sx), std::log2(sy), t));
}

float Canvas::scaleFactor() const {
  // A nested canvas uses its root's scaler settings, not its own.
  Canvas* root = rootCanvas();
  Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  return computeScaleFactor(screen, root->referenceResolution, root->screenMatchMode,
                            root->matchWidthOrHeight);
}

void Canvas::setMatchWidthOrHeight(float match) {
  matchWidthOrHeight = match;
  layoutScreenCanvases();
}

// The origin is the screen centre and y is flipped: on a 1920x1080 screen at scale 1, pixel (0, 0)
// becomes (-960, 540). canvasToScreen is the exact reverse, so change them together.
Vec2 Canvas::screenToCanvas(Vec2 p) const {
  float s = scaleFactor();
  return {(p.x - Screen::width() * 0.5f) / s, (Screen::height() * 0.5f - p.y) / s};
}

Vec2 Canvas::canvasToScreen(Vec2 w) const {
  float s = scaleFactor();
  return {Screen::width() * 0.5f + w.x * s, Screen::height() * 0.5f - w.y * s};
}

Vec2 Canvas::screenToLocal(const RectTransform& rect, Vec2 screenPixels) {
  Canvas* canvas = of(rect.gameObject());
  Vec2 world = canvas ? canvas->screenToCanvas(screenPixels) : Screen::toWorld(screenPixels);
  return rect.inverseTransformPoint(world);
}

void Canvas::layout() {
  float s = scaleFactor();
  RectTransform& t = transform();
  t.anchorMin = t.anchorMax = t.pivot = {0.5f, 0.5f};
  // Pixels divided by scale: 3840x2160 at factor 2 gives 1920x1080 units.
  t.sizeDelta = {Screen::width() / s, Screen::height() / s};
  t.setLocalEulerAngles({0, 0, 0});
  t.setLocalScale({1, 1, 1});
  // Centres the canvas but keeps its depth.
  t.setPosition({0, 0, t.position().z});
}

void Canvas::layoutScreenCanvases() {
  // The main mapping follows the scene's own canvas rather than one that outlives scene loads
  // (persistence is a root's, so a canvas below a persistent root counts as persistent).
  auto persistent = [](const Canvas& c) {
    const GameObject* top = &c.gameObject();
    while (top->parent()) top = top->parent();
    return top->persistent();
  };
  Canvas* main = nullptr;
  for (Canvas* c : enabledCanvases()) {
    if (!c->isActiveAndEnabled() || !c->isScreenCanvas()) continue;
    c->layout();
    // The first canvas enabled becomes main; a persistent one gives way to the first that is not.
    if (!main || (persistent(*main) && !persistent(*c))) main = c;
  }
  Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  // With no screen canvas, the header's default scaler settings apply.
  Screen::setScaleFactor(main ? main->scaleFactor()
                              : computeScaleFactor(screen, kReferenceResolution,
                                                   ScreenMatchMode::MatchWidthOrHeight, kDefaultMatch));
}

void Canvas::onEnable() {
  // Added before the layout, so that this canvas is sized too.
  enabledCanvases().push_back(this);
  layoutScreenCanvases();
}

void Canvas::onDisable() {
  auto& list = enabledCanvases();
  // Removed before the layout, so that the main mapping cannot be taken from this canvas.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  layoutScreenCanvases();
}

// Returns the first problem found, or an empty string when there is none.
std::string Canvas::check() {
  if (sortingLayerIndex(sortingLayer) < 0) return "unknown sorting layer \"" + sortingLayer + "\"";
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return "referenceResolution must be positive";
  if (matchWidthOrHeight < 0 || matchWidthOrHeight > 1) return "matchWidthOrHeight must be within 0..1";
  return "";
}

}  // namespace engine

using engine::Canvas;

// The numbers must agree with the enumerator values in the header.
RESCUE_ENUM(Canvas::ScreenMatchMode, "ScreenMatchMode",
            {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});

RESCUE_CLASS(Canvas) {
  RESCUE_FIELD(referenceResolution);
  RESCUE_FIELD(screenMatchMode);
  RESCUE_FIELD(matchWidthOrHeight);
  RESCUE_FIELD(overrideSorting);
  RESCUE_FIELD(sortingOrder);
  RESCUE_FIELD(sortingLayer);
  RESCUE_PROPERTY(scaleFactor);
  c.validate(&Canvas::check);
}
