#pragma once

#include <cmath>

#include "tests/frame/GameSceneFixture.h"

/// A 1920 x 1080 canvas run in frames of 0.02 s, as the phones' frame loop does.
class MotionFixture : public GameSceneFixture {
 protected:
  static constexpr float kFrame = 0.02f;

  /// Runs whole frames of kFrame for seconds of game time.
  void run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) engine.frame(kFrame);
  }
  static float ax(engine::GameObject* o) { return o->transform().anchoredPosition().x; }
  static float ay(engine::GameObject* o) { return o->transform().anchoredPosition().y; }
  static float rz(engine::GameObject* o) { return o->transform().localEulerAngles().z; }
};
