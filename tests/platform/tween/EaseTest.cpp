/*
 * Checks evaluateEase in three ways: the end points and clamping of the registered curves, exact
 * values at chosen times, and how far the back and elastic curves leave the range 0 to 1. The list
 * of curves comes from the enum table that ClassRegistry holds for Ease, so a newly registered
 * curve gets the end-point checks without a change here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/tween/Ease.h"

using namespace engine;

namespace {

const EnumInfo& easeNames() {
  const EnumInfo* info = ClassRegistry::get().findEnum(typeid(Ease));
  EXPECT_NE(info, nullptr);
  return *info;
}

}  // namespace

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneAndClampsOutside) {
  // An empty table would let the loop below pass without testing a curve.
  ASSERT_FALSE(easeNames().values.empty());
  for (auto& [name, value] : easeNames().values) {
    Ease ease = static_cast<Ease>(value);
    SCOPED_TRACE(name);
    EXPECT_NEAR(evaluateEase(ease, 0), 0, 1e-5);
    EXPECT_NEAR(evaluateEase(ease, 1), 1, 1e-5);
    EXPECT_NEAR(evaluateEase(ease, -0.5f), 0, 1e-5);
    EXPECT_NEAR(evaluateEase(ease, 1.5f), 1, 1e-5);
  }
}

TEST(Ease, EveryEnumeratorHasASceneName) {
  // The round trip from number to name and back needs Ease to run from 0 to InOutBounce without
  // gaps. A curve added after InOutBounce is not reached until this bound moves.
  for (int v = 0; v <= static_cast<int>(Ease::InOutBounce); ++v) {
    std::string name = easeNames().nameOf(v);
    EXPECT_EQ(easeNames().parse(name), v) << "ease " << v << " is not registered";
  }
  EXPECT_EQ(easeNames().parse("OutBack"), static_cast<int>(Ease::OutBack));
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(Ease, KnownPoints) {
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},   {Ease::OutQuint, 0.5f, 0.96875f},   {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutSine, 1 / 3.0f, 0.5f},  {Ease::InExpo, 0.5f, 1 / 32.0f},    {Ease::InOutCirc, 0.5f, 0.5f},
      {Ease::OutBounce, 1 / 2.75f, 1},  {Ease::InBounce, 1 - 1 / 2.75f, 0}, {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::InOutElastic, 0.5f, 0.5f}, {Ease::InOutBounce, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(easeNames().nameOf(static_cast<int>(c.ease)));
    EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-4);
  }
}

TEST(Ease, BackAndElasticOvershoot) {
  float outBackPeak = 0, inBackDip = 0, outElasticPeak = 0;
  for (int i = 0; i <= 1000; ++i) {
    float t = i / 1000.0f;
    outBackPeak = std::max(outBackPeak, evaluateEase(Ease::OutBack, t));
    inBackDip = std::min(inBackDip, evaluateEase(Ease::InBack, t));
    outElasticPeak = std::max(outElasticPeak, evaluateEase(Ease::OutElastic, t));
  }
  // The usual back constant overshoots by about 10%.
  EXPECT_NEAR(outBackPeak, 1.0998f, 1e-3);
  // InBack is OutBack mirrored, so its dip below 0 is as deep as the other's rise above 1.
  EXPECT_NEAR(inBackDip, -0.0998f, 1e-3);
  EXPECT_GT(outElasticPeak, 1.2f);
}
