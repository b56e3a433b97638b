/*
 * Plays the splash and loading screens frame by frame and checks their timing, their target scene
 * and their ad requests. Scenes advance only through frames() and seconds(), so each check falls
 * on a known frame. Ad requests and log lines are read back from the trace file, which keeps
 * growing through a test; checks on later steps therefore have to allow for earlier events.
 */
#include <algorithm>
#include <cctype>

#include "ads/AdsManager.h"
#include "frame/LoadingMenuScene.h"
#include "frame/SaplashCode.h"
#include "platform/ui/Image.h"
#include "tests/frame/FrameScenes.h"

namespace {
// The scenes' requests (named as the manager's operations), without the ads SDK's own steps.
std::vector<nlohmann::json> requests(const std::vector<nlohmann::json>& events) {
  std::vector<nlohmann::json> out;
  // Operations that start with a capital letter are kept. An event without an op falls back to a
  // space and is dropped.
  for (const auto& e : events)
    if (std::isupper(static_cast<unsigned char>(e.value("op", " ")[0]))) out.push_back(e);
  return out;
}
std::vector<std::string> adOps(const std::vector<nlohmann::json>& events) {
  std::vector<std::string> ops;
  for (const auto& e : requests(events)) ops.push_back(e.value("op", ""));
  return ops;
}
}  // namespace

/// The game's own splash and loading screens, with the run's ad manager in place.
class LoadingScreens : public FrameScenes {
 protected:
  // The trace is opened before the manager is added, so its events are recorded from the start.
  void SetUp() override {
    FrameScenes::SetUp();
    openContent(std::string(RESCUE_SOURCE_DIR) + "/content");
    engine.scene().createObject("Ads")->addComponent<AdsManager>();
  }
  // Usable only while a screen with a "Fill" image is loaded, as the lookup is not checked;
  // truckX() needs a "Truck" in the same way.
  float fill() { return engine.scene().findByName("Fill")->getComponent<engine::Image>()->fillAmount(); }
  float truckX() { return engine.scene().findByName("Truck")->transform().localPosition().x; }
};

TEST_F(LoadingScreens, TakeEightSecondsOfGameTimeThenLoadTheirTarget) {
  struct Case {
    const char* screen;
    const char* target;  // the loading screen's sceneName, or the splash's build index 2
  };
  for (const Case c : {Case{"LoadingMenu", "LevelSelection"}, Case{"Splash", "MainMenuScene"}}) {
    SCOPED_TRACE(c.screen);
    // Set for both cases, which also shows that the splash goes to the main menu whatever name is
    // stored here.
    LoadingMenuScene::sceneName = "LevelSelection";
    load(c.screen);
    frames(1);
    EXPECT_NEAR(fill(), 0, 0.01);
    seconds(4);  // one frame more than 4 s
    EXPECT_NEAR(fill(), 0.5, 0.01);
    EXPECT_NEAR(truckX(), 74, 2);
    // 1 + 256 + 254 frames make 511, one short of the 512 in 8 s. The two frames after the checks
    // pass that mark and let the load take effect.
    seconds(4 - 2 * kFrame);  // the last frame before 8 s
    EXPECT_EQ(scene(), c.screen) << "the target waits for the whole animation";
    EXPECT_GT(fill(), 0.98);
    EXPECT_NEAR(truckX(), 505, 4);  // one frame of the drive is 1.7 units
    frames(2);
    EXPECT_EQ(scene(), c.target);
  }
}

TEST_F(LoadingScreens, LoadingScreenAsksForAdsInOrderAndTheSplashAsksForNone) {
  load("Splash");
  // 518 frames: 512 for the animation and a few more for the menu to load and make its requests.
  seconds(8.1);
  ASSERT_EQ(scene(), "MainMenuScene");
  const std::vector<std::string> menu{"Show_BannerAd1", "Show_BannerAd2"};  // the main menu's own requests
  ASSERT_EQ(adOps(traced("ad")), menu) << "the splash asks for none";

  LoadingMenuScene::GoTo("LevelSelection");
  // The first frame switches to the loading screen; its requests are checked after the second.
  frames(1);
  ASSERT_EQ(scene(), "LoadingMenu");
  frames(1);
  EXPECT_EQ(adOps(traced("ad")), (std::vector<std::string>{menu[0], menu[1], "Show_Ad_Inter",
                                                           "Show_BannerAd_Medium", "Hide_BannerAd1"}));
  seconds(8);
  ASSERT_EQ(scene(), "LevelSelection");
  std::vector<nlohmann::json> ads = requests(traced("ad"));
  // Drops the menu's two requests, so the indexes below count from the loading screen's first one.
  ads.erase(ads.begin(), ads.begin() + menu.size());
  EXPECT_EQ(adOps(ads), (std::vector<std::string>{"Show_Ad_Inter", "Show_BannerAd_Medium", "Hide_BannerAd1",
                                                  "Hide_BannerAd_Medium", "Show_BannerAd1"}));
  // Stops the test here on a wrong count, before ads[3] is read.
  ASSERT_EQ(ads.size(), 5u);
  EXPECT_GE(ads[3]["gt"].get<double>() - ads[0]["gt"].get<double>(), 8.0 - kFrame)
      << "banners swap back at the end";
}

TEST_F(LoadingScreens, TwoTransitionsBeforeTheFirstTakesEffectLoadTheLastName) {
  load("LevelSelection");
  frames(1);
  LoadingMenuScene::GoTo("SelectionScene");
  LoadingMenuScene::GoTo("LevelSelection");
  EXPECT_EQ(scene(), "LevelSelection") << "the change waits for the end of the frame";
  frames(1);
  // The start and the target are the same scene, so this check is what proves a transition took
  // place.
  EXPECT_EQ(scene(), "LoadingMenu");
  seconds(8.1);
  EXPECT_EQ(scene(), "LevelSelection");
  EXPECT_EQ(LoadingMenuScene::sceneName, "LevelSelection") << "the name is kept after the load";
}

TEST_F(LoadingScreens, LoadingScreenWithNoTargetOrAnUnknownOneLogsItAndGoesHome) {
  struct Case {
    const char* target;
    const char* logged;
  };
  for (const Case c :
       {Case{"", "loading: no target scene set; going to MainMenuScene"},
        Case{"NoSuchScene", "loading: no scene \"NoSuchScene\" to load; going to MainMenuScene"}}) {
    SCOPED_TRACE(c.target);
    // Set directly instead of through GoTo, so the loading screen itself has to deal with the bad
    // name.
    LoadingMenuScene::sceneName = c.target;
    load("LoadingMenu");
    seconds(8.1);
    EXPECT_EQ(scene(), "MainMenuScene");
    std::vector<std::string> logs;
    // By the second case the trace also holds the first one's lines, but the messages differ, so a
    // match still belongs to the current case.
    for (const auto& e : traced("log")) logs.push_back(e.value("msg", ""));
    EXPECT_NE(std::find(logs.begin(), logs.end(), c.logged), logs.end());
  }
}
