#pragma once

namespace engine {
class GameObject;
}

/// One frame of a held move: shifts a UI element's anchored position along one
/// axis by speed x frame time and keeps that coordinate within lo..hi.
class AnchoredScroll {
 public:
  enum class Axis { X, Y };
  AnchoredScroll() = delete;

  /// direction is +1 or -1; a null target does nothing.
  static void step(engine::GameObject* target, Axis axis, float direction, float speed, float lo, float hi);
  /// lo when below it, else hi when above it: a range set the wrong way round
  /// (lo above hi) still gives one defined answer.
  static float clamp(float value, float lo, float hi);
};
