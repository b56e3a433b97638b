#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/Math.h"

namespace engine {

class RectTransform;

/// The "rect" of a scene object as read from content; keys not given keep the
/// transform's defaults. A template instance's rect is merged over its template's.
struct RectSettings {
  std::optional<Vec2> anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  std::optional<Vec3> position, rotation, scale;

  /// Reads {"anchorMin": [x, y], ...}; throws ContentError ("rect.pivot: ...").
  static RectSettings parse(const nlohmann::json& rect);
  /// This rect with over's keys replacing ours (either position key replaces both).
  RectSettings mergedWith(const RectSettings& over) const;
  /// Sets anchors, pivot and size first, then the position, rotation and scale.
  void apply(RectTransform& transform) const;
};

}  // namespace engine
