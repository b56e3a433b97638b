/*
 * Tests scene switching: which requests are accepted, when they are applied, what survives them,
 * and how a scene can be built ahead without going live. The fixture installs one builder for
 * three scene names and loads the first, so each fixture test starts in Gate. A request is carried
 * out by the next engine.frame, so checks on the active scene follow a frame. One separate test
 * covers the clamping and scaling of frame time.
 */
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"

using namespace engine;

namespace {

/// Hides its object when it starts, as a popup laid out open in its scene does.
class HidesOnStart : public Behaviour {
 public:
  void start() override { gameObject().setActive(false); }
};
// The builder overwrites this each time it builds Menu, for a live or a detached scene, so it
// refers to the popup of the latest build.
GameObject* g_popup = nullptr;

}  // namespace

class SceneManagerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::reset();
    Log::clearHistory();
    engine.scenes().setBuildList({"Gate", "Splash", "Menu"});
    engine.scenes().setBuilder([](const std::string& name, Scene& scene) {
      scene.createObject(name + "Root");
      if (name == "Menu") (g_popup = scene.createObject("Popup"))->addComponent<HidesOnStart>();
      return true;
    });
    engine.scenes().loadScene(0);
    engine.frame(0);
  }
  Engine engine;
};

TEST_F(SceneManagerFixture, UnknownSceneIsLoggedAndIgnored) {
  EXPECT_FALSE(engine.scenes().loadScene("Nowhere"));
  EXPECT_FALSE(engine.scenes().loadScene(7));
  // Gives a wrongly queued load the chance to happen before the active scene is checked.
  engine.frame(0.016f);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Gate");
  EXPECT_EQ(Log::countContaining("no scene named \"Nowhere\""), 1);
  EXPECT_EQ(Log::countContaining("no scene at build index 7"), 1);
}

TEST_F(SceneManagerFixture, PersistentObjectsSurviveLoadsOthersGo) {
  GameObject* keep = engine.scene().createObject("Ads");
  keep->dontDestroyOnLoad();
  engine.scenes().loadScene("Splash");
  engine.scenes().loadScene("Menu");  // the last request wins
  engine.frame(0.016f);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Menu");
  EXPECT_EQ(engine.scenes().activeSceneIndex(), 2);
  EXPECT_TRUE(engine.scene().isAlive(keep));
  // The contrast to keep: an ordinary root of the old scene goes with the load, while the object
  // marked by dontDestroyOnLoad stays.
  EXPECT_EQ(engine.scene().findByName("GateRoot"), nullptr);
  EXPECT_NE(engine.scene().findByName("MenuRoot"), nullptr);
}

TEST(TimeTest, FrameTimeIsClampedAndScaled) {
  Time::reset();
  Time::setTimeScale(0.5f);
  Time::beginFrame(2.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::kMaximumDeltaTime);
  // The clamp comes before the scale: the 2.0 s frame is cut to the maximum and then halved. Real
  // time below is not clamped and advances by the full 2.0 s.
  EXPECT_FLOAT_EQ(Time::deltaTime(), Time::kMaximumDeltaTime * 0.5f);
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 2.0);
  // Time is static, and this test has no fixture to reset it, so the 0.5 scale would otherwise
  // carry over.
  Time::reset();
}

TEST_F(SceneManagerFixture, ANewSceneHasStartedBeforeItIsDrawn) {
  engine.scenes().loadScene("Menu");
  engine.frame(0.016f);  // the frame that loads it; the renderer draws right after
  ASSERT_NE(g_popup, nullptr);
  // HidesOnStart hides the popup in start, so an inactive popup proves that start ran within the
  // loading frame.
  EXPECT_FALSE(g_popup->activeSelf());
}

TEST_F(SceneManagerFixture, ASceneNamedAheadIsBuiltDetachedAndKeptUntilItLoads) {
  SceneManager& scenes = engine.scenes();
  scenes.prepareAhead("Menu");
  engine.scenes().loadScene("Splash");
  engine.frame(0.016f);
  EXPECT_EQ(scenes.aheadScene(), "Menu") << "kept across other loads";

  Scene detached;
  // Cleared so that a non-null value afterwards can only come from the builder run by
  // buildDetached.
  g_popup = nullptr;
  ASSERT_TRUE(scenes.buildDetached("Menu", detached));
  ASSERT_NE(g_popup, nullptr);
  EXPECT_TRUE(g_popup->activeSelf()) << "nothing woke: no start hid it";
  EXPECT_NE(detached.findPath("MenuRoot"), nullptr);
  EXPECT_EQ(engine.scene().findByName("MenuRoot"), nullptr) << "the live scene is untouched";
  EXPECT_EQ(scenes.activeSceneName(), "Splash");
  // An unknown name is reported through the return value, so callers have to check it before using
  // the scene.
  EXPECT_FALSE(scenes.buildDetached("Nowhere", detached));

  scenes.loadScene("Menu");
  engine.frame(0.016f);
  EXPECT_EQ(scenes.aheadScene(), "") << "loaded: nothing left to prepare";
}
