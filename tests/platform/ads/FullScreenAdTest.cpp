/*
 * Follows ads through loading, showing, closing and paying a reward, driven by frames of 1/60 s
 * instead of a real network or player. loaded() waits out the latency and hands back the ad,
 * record() collects its events as text in the order they are raised, and pressClose() stands for
 * the player's tap. One full-screen ad can be up at a time, so a test has to close its ad before
 * it can show the next.
 */
#include <cmath>
#include <fstream>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/core/Scene.h"
#include "platform/core/Trace.h"
#include "platform/services/Application.h"
#include "tests/platform/ads/AdsFixture.h"

using engine::AdFormat;
using engine::FullScreenAd;

class FullScreenAdTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    // Set after the base set-up, which resets the SDK and would otherwise undo it.
    engine::AdsSdk::setRaiseAdEventsOnMainThread(true);
  }
  std::shared_ptr<FullScreenAd> loaded(AdFormat format) {
    std::shared_ptr<FullScreenAd> ad;
    // The callback writes to a local variable, so the answer has to arrive within the wait below,
    // before this method returns. A failed load gives null.
    FullScreenAd::load(format, "unit", {}, [&ad](auto a, auto) { ad = a; });
    afterLatency();
    return ad;
  }
  // Rounded rather than cut, so that 0.4 s is 24 frames even if the product falls just short of a
  // whole number.
  void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }
  std::vector<std::string> events;
  void record(FullScreenAd& ad) {
    ad.OnAdFullScreenContentOpened.add([this] { events.push_back("opened"); });
    ad.OnAdFullScreenContentClosed.add([this] { events.push_back("closed"); });
    ad.OnAdFullScreenContentFailed.add([this](const engine::AdError& e) { events.push_back(e.message); });
  }
};

TEST_F(FullScreenAdTest, LoadAnswersWithAnAdOrTheNetworksError) {
  struct Case {
    const char* key;
    const char* value;
    bool ad;
    int code;
  };
  for (const Case c : {Case{"ads", "fill", true, 0}, Case{"ads.interstitial", "nofill", false, 3},
                       Case{"network", "offline", false, 2}}) {
    SCOPED_TRACE(c.value);
    // Removes the previous case's key, which would otherwise still be in force beside the new one.
    engine::Settings::reset();
    engine::Settings::set(c.key, c.value);
    int answers = 0;
    std::optional<engine::AdError> error;
    std::shared_ptr<FullScreenAd> ad;
    FullScreenAd::load(AdFormat::Interstitial, "unit", {},
                       [&](auto a, auto e) { ++answers, ad = a, error = e; });
    // The answer is boxed in from both sides: none three frames before the latency is over,
    // exactly one three frames after it.
    frames(static_cast<int>(engine::AdsSdk::latency() * 60) - 3);
    EXPECT_EQ(answers, 0) << "not before the latency";
    frames(6);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(ad != nullptr, c.ad);
    EXPECT_EQ(error ? error->code : 0, c.code);
  }
}

TEST_F(FullScreenAdTest, ShowsOnceAboveTheGameAndClosesOnlyOnceItsButtonIsUp) {
  auto ad = loaded(AdFormat::Interstitial);
  ASSERT_TRUE(ad);
  record(*ad);
  ASSERT_TRUE(ad->canShowAd());
  ad->show();
  EXPECT_FALSE(ad->canShowAd());
  EXPECT_EQ(FullScreenAd::shown(), ad.get());
  frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"opened"}));
  auto* overlay = engine.scene().findByName("FullScreenAd");
  ASSERT_TRUE(overlay);
  EXPECT_TRUE(overlay->persistent());
  EXPECT_FALSE(FullScreenAd::pressClose()) << "the close button is not up yet";
  seconds(engine::AdOverlay::kCloseDelay + 0.1);
  auto* close = engine.scene().findByName("AdClose");
  ASSERT_TRUE(close && close->activeInHierarchy());
  EXPECT_GE(close->transform().sizeDelta.x, 120);
  // The refusal must leave the ad on the screen undisturbed, so the close that follows still works
  // and its event comes last.
  ad->show();  // a second show fails: it has been shown
  EXPECT_TRUE(FullScreenAd::pressClose());
  frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "The ad has already been shown.", "closed"}));
  EXPECT_EQ(FullScreenAd::shown(), nullptr);
  EXPECT_EQ(engine.scene().findByName("FullScreenAd"), nullptr);
}

// The first ad stays up throughout and is not recorded, so the events hold only the two refusals.
TEST_F(FullScreenAdTest, OneAtATimeAndADestroyedAdCannotShow) {
  auto first = loaded(AdFormat::Interstitial);
  auto second = loaded(AdFormat::AppOpen);
  auto third = loaded(AdFormat::Interstitial);
  record(*second);
  record(*third);
  first->show();
  second->show();
  third->destroy();
  // Two reasons to refuse apply here, as the first ad is still up. The destroyed state is the one
  // reported.
  third->show();
  frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"Another full-screen ad is being shown.",
                                              "The ad has been destroyed."}));
  // Being refused because of another ad does not use this one up.
  EXPECT_TRUE(second->canShowAd()) << "it may still be shown later";
}

TEST_F(FullScreenAdTest, RewardedFormatsPayAtTheEndOfTheirCountdownInRealTime) {
  for (AdFormat format : {AdFormat::Rewarded, AdFormat::RewardedInterstitial}) {
    SCOPED_TRACE(engine::adFormatName(format));
    auto ad = loaded(format);
    int rewards = 0;
    ad->show([&rewards](const engine::Reward&) { ++rewards; });
    engine::Time::setTimeScale(0);  // the countdown runs on real time
    // Stops 0.2 s short of the payout, and the next wait ends 0.2 s past it.
    seconds(engine::AdOverlay::kRewardCountdown - 0.2);
    EXPECT_EQ(rewards, 0);
    EXPECT_GT(FullScreenAd::rewardCountdown(), 0);
    seconds(0.4);
    EXPECT_EQ(rewards, 1);
    engine::Time::setTimeScale(1);
    ASSERT_TRUE(FullScreenAd::pressClose());
    frames(2);
  }
  // Closed before the countdown ends: no reward.
  auto ad = loaded(AdFormat::Rewarded);
  int rewards = 0;
  ad->show([&rewards](const engine::Reward&) { ++rewards; });
  seconds(engine::AdOverlay::kCloseDelay + 0.1);
  ASSERT_TRUE(FullScreenAd::pressClose());
  // Runs a whole countdown after the close, so that a late payout would be noticed.
  seconds(engine::AdOverlay::kRewardCountdown);
  EXPECT_EQ(rewards, 0);
}

// The close button and the end of the countdown exclude each other to the frame: an ad closed pays nothing,
// and every payout is traced. The test lets go of the ad once it shows, as the ad manager does when it
// closes.
TEST_F(FullScreenAdTest, ARewardedAdClosedUpToTheLastFrameOfItsCountdownPaysNothing) {
  // The file lies beside the fixture's directory, not in it, so the clean-up does not reach it and
  // the test removes it itself.
  std::string traceFile = dir.string() + ".trace";
  engine::Trace::open(traceFile);
  int frameItPays = 0;
  loaded(AdFormat::Rewarded)->show([](const engine::Reward&) {});
  while (FullScreenAd::rewardCountdown() > 0) frames(1), ++frameItPays;
  ASSERT_TRUE(FullScreenAd::pressClose());
  frames(2);
  // Five ads are closed from three frames before the payout to one frame after it. The offsets -3,
  // -2 and -1 pay nothing, 0 and +1 pay once.
  for (int closedAfter = frameItPays - 3; closedAfter <= frameItPays + 1; ++closedAfter) {
    SCOPED_TRACE(closedAfter - frameItPays);
    int rewards = 0;
    loaded(AdFormat::Rewarded)->show([&rewards](const engine::Reward&) { ++rewards; });
    frames(closedAfter);
    // Read before the close, while the ad is still up and its countdown can be asked for.
    bool paid = FullScreenAd::rewardCountdown() == 0;
    ASSERT_TRUE(FullScreenAd::pressClose());
    frames(3);
    EXPECT_EQ(rewards, paid ? 1 : 0);
  }
  // Closed before it is read back, so that the file is complete.
  engine::Trace::close();
  int rewardsTraced = 0, closesTraced = 0;
  std::ifstream in(traceFile);
  for (std::string line; std::getline(in, line);) {
    rewardsTraced += line.find("\"op\":\"reward\"") != std::string::npos;
    closesTraced += line.find("\"op\":\"close\"") != std::string::npos;
  }
  // One ad to measure the countdown and five around its end make six closes.
  EXPECT_EQ(closesTraced, 6);
  EXPECT_EQ(rewardsTraced, 3) << "the first ad and the two closed once their countdown had ended";
  std::filesystem::remove(traceFile);
}

TEST_F(FullScreenAdTest, BannerViewShowsItsPictureOnlyWhileShownAndLoaded) {
  auto view = engine::BannerView::create("unit", AdFormat::MediumRectangle, engine::AdPosition::BottomLeft);
  // Counts load events here and hides the fixture's helper of the same name.
  int loaded = 0;
  view->OnBannerAdLoaded.add([&loaded] { ++loaded; });
  auto picture = [this] { return engine.scene().findByName("BannerAd"); };
  EXPECT_EQ(picture(), nullptr) << "nothing until an ad has loaded";
  view->loadAd({});
  // Hidden while the load is still under way, so the ad arriving later must not bring the picture
  // up.
  view->hide();
  afterLatency();
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(!picture() || !picture()->activeSelf()) << "loaded but hidden";
  view->show();
  ASSERT_NE(picture(), nullptr);
  view->setPosition(engine::AdPosition::TopRight);
  EXPECT_TRUE(picture()->activeSelf());
  EXPECT_TRUE(view->onScreen());
  view->destroy();
  view->show();
  EXPECT_TRUE(!picture() || !picture()->activeSelf()) << "a destroyed view shows nothing";
  view.reset();
  // The removal of the picture shows only after a frame has run.
  frames(1);
  EXPECT_EQ(picture(), nullptr) << "the picture goes with its view";
}
