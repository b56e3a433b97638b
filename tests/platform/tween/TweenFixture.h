#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/canvas/Graphic.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace engine::test {

/// A graphic with a fill amount, registered (in TweenTest.cpp) like an image.
class TweenSwatch : public Graphic {
 public:
  float fillAmount = 0;
  void paint(Painter&) override {}
};

/// An engine run frame by frame with steps that are exact in binary.
class TweenFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.125f;

  void SetUp() override {
    Time::reset();
    Log::setQuiet(true);
  }
  void TearDown() override { Log::setQuiet(false); }

  GameObject& make(const std::string& name, GameObject* parent = nullptr) {
    return *engine.scene().createObject(name, parent);
  }
  /// Runs frames of kStep until seconds have passed.
  void run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) engine.frame(kStep);
  }
  float x(GameObject& o) { return o.transform().localPosition().x; }

  Engine engine;
};

}  // namespace engine::test
