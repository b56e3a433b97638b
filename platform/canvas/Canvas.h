#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class RectTransform;

/// A drawing surface for the graphics below it. A canvas with no canvas
/// above it is a screen canvas: its object's rectangle is the screen, in
/// canvas units scaled from a reference resolution, at the world origin.
/// A canvas below another one draws with its parent's unless it overrides
/// sorting. Draw order: sorting layer, then sorting order, then hierarchy.
class Canvas : public Component {
 public:
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  // Screen-size scaler (screen canvases only).
  static constexpr Vec2 kReferenceResolution{1920, 1080};
  static constexpr float kDefaultMatch = 0.5f;
  Vec2 referenceResolution = kReferenceResolution;
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  /// 0 follows the screen width, 1 the height, between them a log-space blend.
  float matchWidthOrHeight = kDefaultMatch;

  // Sorting (nested canvases take part only with overrideSorting).
  bool overrideSorting = false;
  int sortingOrder = 0;
  std::string sortingLayer = "Default";

  /// Sorting layers from bottom to top.
  static const std::vector<std::string>& sortingLayers();
  /// Index of a layer name, or -1.
  static int sortingLayerIndex(const std::string& name);

  /// The screen canvas this one draws on (itself for a screen canvas).
  Canvas* rootCanvas() const;
  bool isScreenCanvas() const;
  /// True when this canvas starts its own draw batch.
  bool sortsItself() const { return isScreenCanvas() || overrideSorting; }

  /// Screen pixels per canvas unit for the current screen size.
  float scaleFactor() const;
  /// Sets the match and lays the canvas out at once.
  void setMatchWidthOrHeight(float match);

  /// A screen point (pixels, y down) as a point of the root canvas space (world, y up).
  Vec2 screenToCanvas(Vec2 screenPixels) const;
  Vec2 canvasToScreen(Vec2 canvasPoint) const;
  /// A screen point as a local point of a rectangle (relative to its pivot).
  static Vec2 screenToLocal(const RectTransform& rect, Vec2 screenPixels);

  /// The scale factor of the scaler rule for a screen size.
  static float computeScaleFactor(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match);

  /// Sizes every screen canvas to the screen and updates the main world mapping.
  static void layoutScreenCanvases();
  /// The canvas nearest above (or on) an object, or null.
  static Canvas* of(const GameObject& object);

  /// Sizes a screen canvas to the screen (done as it is enabled; a scene built without
  /// waking lays out its own).
  void layout();

  void onEnable() override;
  void onDisable() override;
  std::string check();
};

}  // namespace engine
