#pragma once

#include "platform/core/Math.h"

namespace engine {
class GameObject;
}

/// The slide that brings a waiting button (Next, the garage's leave buttons)
/// in from off-screen to its place in the lower right corner of the canvas.
class ButtonSlide {
 public:
  ButtonSlide() = delete;

  /// Anchored position of a button brought in.
  static constexpr engine::Vec2 kShown{859, -402};
  static constexpr float kSeconds = 0.5f;

  /// Tweens the button's anchored position to kShown, ease Linear; an unset button is skipped.
  static void bringIn(engine::GameObject* button);
};
