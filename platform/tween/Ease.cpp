/*
 * Turns progress t into an eased fraction for each registered curve. evaluateEase() clamps t, then
 * computes the curve in place or passes it to a family helper for powers, exponentials, elastic or
 * bounce. The curves start at 0 and end at 1, apart from float rounding, but the back and elastic
 * ones leave that range on the way.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Math.h"

namespace engine {

RESCUE_ENUM(Ease, "Ease", {{"Linear", 0},        {"InSine", 1},     {"OutSine", 2},     {"InOutSine", 3},
                           {"InQuad", 4},        {"OutQuad", 5},    {"InOutQuad", 6},   {"InCubic", 7},
                           {"OutCubic", 8},      {"InOutCubic", 9}, {"InQuart", 10},    {"OutQuart", 11},
                           {"InOutQuart", 12},   {"InQuint", 13},   {"OutQuint", 14},   {"InOutQuint", 15},
                           {"InExpo", 16},       {"OutExpo", 17},   {"InOutExpo", 18},  {"InCirc", 19},
                           {"OutCirc", 20},      {"InOutCirc", 21}, {"InElastic", 22},  {"OutElastic", 23},
                           {"InOutElastic", 24}, {"InBack", 25},    {"OutBack", 26},    {"InOutBack", 27},
                           {"InBounce", 28},     {"OutBounce", 29}, {"InOutBounce", 30}});

namespace {

constexpr float kBack = 1.70158f;  // about 10% overshoot
// An in-out curve draws each half at half height, which would halve the overshoot; the larger
// factor brings it back to about 10%.
constexpr float kBackInOut = kBack * 1.525f;

// n has to be whole: OutBack passes a negative base, for which pow() with a fractional exponent
// gives NaN.
float power(float t, int n) { return std::pow(t, static_cast<float>(n)); }

// The three shapes of a polynomial family t^n.
float inPower(float t, int n) { return power(t, n); }
// The ease-in curve turned half a circle: for n = 2 and t = 0.25 it gives 1 - 0.75 * 0.75 =
// 0.4375, against 0.0625 for inPower.
float outPower(float t, int n) { return 1 - power(1 - t, n); }
float inOutPower(float t, int n) {
  // The factor 2^(n-1) makes the halves meet at 0.5: for n = 3, 4 * 0.125 = 0.5 at the middle.
  return t < 0.5f ? power(2, n - 1) * power(t, n) : 1 - power(-2 * t + 2, n) / 2;
}

float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  // n equals d squared, so this parabola reaches exactly 1 at t = 1/d.
  if (t < 1 / d) return n * t * t;
  // Three smaller bounces after the first landing at t = 1/d.
  float offset, top;
  if (t < 2 / d)
    offset = 1.5f / d, top = 0.75f;
  else if (t < 2.5f / d)
    offset = 2.25f / d, top = 0.9375f;
  else
    offset = 2.625f / d, top = 0.984375f;
  // Centres t on the current bounce, whose lowest value is top. The second one runs from 1/d to
  // 2/d around 1.5/d, and at either edge n * (0.5/d)^2 + 0.75 = 1, so neighbouring pieces join
  // without a jump.
  t -= offset;
  return n * t * t + top;
}

float elastic(Ease ease, float t) {
  // The formulas miss the ends slightly, for example by about 0.0005 for InElastic at 0, so both
  // ends are returned exactly.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // These set the length of one swing: 0.3 of the run for the in and out curves, 0.225 for in-out.
  constexpr float c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
  switch (ease) {
    case Ease::InElastic:
      return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * c4);
    case Ease::OutElastic:
      return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * c4) + 1;
    default:
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                      : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5) / 2 + 1;
  }
}

float expo(Ease ease, float t) {
  // 2^-10 is about 0.001, not 0, so without these exits the curve would jump at its ends.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::InExpo:
      return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::pow(2.0f, -10 * t);
    default:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
  }
}

}  // namespace

float evaluateEase(Ease ease, float t) {
  // Besides holding the end values, this keeps the circular curves real: t = 1.2 would make InCirc
  // take the root of -0.44.
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return inPower(t, 2);
    case Ease::OutQuad:
      return outPower(t, 2);
    case Ease::InOutQuad:
      return inOutPower(t, 2);
    case Ease::InCubic:
      return inPower(t, 3);
    case Ease::OutCubic:
      return outPower(t, 3);
    case Ease::InOutCubic:
      return inOutPower(t, 3);
    case Ease::InQuart:
      return inPower(t, 4);
    case Ease::OutQuart:
      return outPower(t, 4);
    case Ease::InOutQuart:
      return inOutPower(t, 4);
    case Ease::InQuint:
      return inPower(t, 5);
    case Ease::OutQuint:
      return outPower(t, 5);
    case Ease::InOutQuint:
      return inOutPower(t, 5);
    case Ease::InExpo:
    case Ease::OutExpo:
    case Ease::InOutExpo:
      return expo(ease, t);
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
      return elastic(ease, t);
    case Ease::InBack:
      // Dips to about -0.1 near t = 0.42 before rising, so callers must accept values outside 0 to
      // 1.
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack:
      return 1 + (kBack + 1) * power(t - 1, 3) + kBack * power(t - 1, 2);
    case Ease::InOutBack:
      return t < 0.5f ? power(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut) / 2
                      : (power(2 * t - 2, 2) * ((kBackInOut + 1) * (2 * t - 2) + kBackInOut) + 2) / 2;
    case Ease::InBounce:
      return 1 - outBounce(1 - t);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      // Each half runs a whole bounce at double speed and half height, mirrored in the first half;
      // both give 0.5 at the middle.
      return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
  }
  // A value outside the listed cases behaves as Linear, with t already clamped.
  return t;
}

}  // namespace engine
