#pragma once

namespace engine {

/// The standard easing curves. Each maps progress t in 0..1 to eased
/// progress; every curve starts at 0 and ends at 1, and the Back and Elastic
/// families overshoot in between.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// The ease of a tween made without one.
constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased progress for t (clamped to 0..1).
float evaluateEase(Ease ease, float t);

}  // namespace engine
