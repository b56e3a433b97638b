#pragma once

#include <string>

#include "tests/frame/GameSceneFixture.h"

/// An engine playing one of the game's shipped scenes, with saved prefs in a
/// fresh folder. Frames advance in fixed 0.02 s steps of game time.
class MenuSceneFixture : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    useContent();
  }

  /// Loads a scene and runs its first frame (scene start).
  void load(const std::string& name) {
    loadNow(name);
    ASSERT_EQ(engine.scenes().activeSceneName(), name) << content().checkScene(name);
    engine.frame(kStep);
  }

  /// Runs frames for seconds of game time.
  void run(double seconds) {
    for (double t = 0; t < seconds - 1e-6; t += kStep) engine.frame(kStep);
  }

  engine::GameObject& object(const std::string& path) {
    engine::GameObject* o = engine.scene().findPath(path);
    EXPECT_TRUE(o) << path;
    return *o;
  }

  static constexpr float kStep = 0.02f;
};
