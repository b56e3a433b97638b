/*
 * Runs an ad manager against a simulated ad SDK and checks it from outside, through analytics
 * event counts, log history, and the state of its views and flags. A test adds a manager to the
 * scene, plays frames until start-up and requests are through, then shows or closes ads and counts
 * what was reported. The counters and run state are shared by the whole process, so they are
 * cleared around each fixture test and again between the rows of a table. The last test needs no
 * engine and reads the identifiers in the content folder instead.
 */
#include <cmath>
#include <functional>
#include <set>

#include "ads/AdsManager.h"
#include "ads/InterAd_Calling.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AppStateEventNotifier.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ads/MobileAds.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Scene.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/Application.h"
#include "platform/ui/Image.h"
#include "tests/platform/ads/AdsFixture.h"

using engine::AnalyticsClient;
using engine::Log;

/// An ad manager on an object of its own, with the SDK's events on the main thread.
class AdsManagerTest : public AdsFixture {
 protected:
  // The run state, analytics and log are reached through static calls, so without these resets the
  // exact counts below would include events from earlier tests.
  void SetUp() override {
    AdsFixture::SetUp();
    AdsManager::ResetRunState();
    AnalyticsClient::reset();
    Log::clearHistory();
    engine::AdsSdk::setRaiseAdEventsOnMainThread(true);
  }
  // The scene goes first, so managers are removed before the run state is reset and before the
  // base fixture is torn down.
  void TearDown() override {
    engine.scene().clearAll();
    AdsManager::ResetRunState();
    AnalyticsClient::reset();
    AdsFixture::TearDown();
  }
  AdsManager* addManager(bool testAds = false) {
    engine::GameObject* o = engine.scene().createObject("AdsManager");
    // The object stays inactive while the component is added, so Test_Ads already has its value
    // when activation runs the manager's own start.
    o->setActive(false);
    auto* m = o->addComponent<AdsManager>();
    m->Test_Ads = testAds;
    o->setActive(true);
    return m;
  }
  /// A new run in the same test: no manager, a fresh SDK, run state, analytics and log.
  void freshRun() {
    engine.scene().clearAll();
    resetSdk();
    AdsManager::ResetRunState();
    AnalyticsClient::reset();
    Log::clearHistory();
    engine::AdsSdk::setRaiseAdEventsOnMainThread(true);
  }
  // Assumes 60 frames to the second. Rounding keeps a product just under a whole number from
  // losing a frame: 0.2 s is 12 frames and 2.5 s is 150.
  void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }
  /// Past the 1 s start and the initialisation's latency, with the queued requests sent.
  void started() { seconds(1.0 + engine::AdsSdk::latency() + 0.2); }
};

// Each ready adapter sends one "AdmobInitialized", but only the network's own adapter and the
// partner named ExampleClass also run the loading step. So a ready partner of another name gives 2
// events and 1 step, while a ready ExampleClass gives 2 and 2.
TEST_F(AdsManagerTest, AdaptersDecideTheStartUpLoadingStep) {
  struct Case {
    const char* name;
    const char* ownAdapter;  // ads.adapter
    std::vector<std::pair<std::string, bool>> partners;
    int initialized;  // "AdmobInitialized" events: one per ready adapter
    int startUps;     // start-up loading steps: one app-state subscription each
  };
  const Case cases[] = {
      {"the network's own adapter", "ready", {}, 1, 1},
      {"own adapter not ready", "not-ready", {}, 0, 0},
      {"a ready partner of another name", "ready", {{"com.partner.Mediation", true}}, 2, 1},
      {"a partner named ExampleClass", "ready", {{"com.partner.ExampleClass", true}}, 2, 2},
      {"an ExampleClass partner not ready", "ready", {{"com.partner.ExampleClass", false}}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshRun();
    // The adapters are set up after freshRun(), which resets the SDK, and before the manager
    // starts, so that its initialisation finds them.
    engine::Settings::set("ads.adapter", c.ownAdapter);
    for (const auto& [name, ready] : c.partners)
      engine::MobileAds::addMediationAdapter(name, ready, "Partner");
    AdsManager* m = addManager();
    started();
    EXPECT_EQ(AnalyticsClient::eventCount("AdmobInitializing"), 1);
    EXPECT_EQ(AnalyticsClient::eventCount("AdmobInitialized"), c.initialized);
    // This also relies on freshRun() leaving no subscriber behind: the fourth case ends with 2,
    // and the fifth must count 1 again.
    EXPECT_EQ(engine::AppStateEventNotifier::subscribers(), c.startUps);
    EXPECT_EQ(m->isAdmobInitialized, c.startUps > 0);
    // The request step is queued, so a second start-up step in the same frame asks once more.
    EXPECT_EQ(AnalyticsClient::eventCount("Admob_iAd_LoadRequest_H_Ecpm"), c.startUps);
    // The log line is checked for the network's own adapter only; the last case, with a partner
    // that is not ready, expects nothing of the log.
    if (std::string(c.ownAdapter) == "not-ready") {
      EXPECT_EQ(Log::countContaining("IPS -> Adapter: Timeout not ready.Name=LocalNetwork.MobileAds"), 1);
    }
  }
}

TEST_F(AdsManagerTest, TestModeUsesThePublishedUnitsWithOneBannerUnitForEveryBannerField) {
  // The value stays in place while the second manager is made, so finding the test unit there
  // shows that test mode wins over the configuration.
  engine::Application::setConfigString("adUnit.Intersitial", "ca-app-pub-1111111111111111/1111111111");
  AdsManager* production = addManager(false);
  // No frame has been played yet: the identifiers must be filled in by the time addManager()
  // returns.
  EXPECT_EQ(production->ADMOB_ID.Intersitial, "ca-app-pub-1111111111111111/1111111111");
  EXPECT_EQ(Log::countContaining("isTest  False"), 1);
  // Without clearing both the scene and the run state, the second manager would be taken for a
  // copy of the first and remove itself.
  engine.scene().clearAll();
  AdsManager::ResetRunState();
  AdsManager* test = addManager(true);
  EXPECT_EQ(Log::countContaining("isTest  True"), 1);
  const AD_IDs& ids = test->ADMOB_ID;
  EXPECT_EQ(ids.AdmobAppID, engine::AdNetwork::kTestAppId);
  EXPECT_EQ(ids.Intersitial, engine::AdNetwork::kTestInterstitial);
  EXPECT_EQ(ids.Rewarded_Ad, engine::AdNetwork::kTestRewarded);
  EXPECT_EQ(ids.Interstitial_Rewarded_Ad, engine::AdNetwork::kTestRewardedInterstitial);
  EXPECT_EQ(ids.AppOpen_Ad, engine::AdNetwork::kTestAppOpen);
  for (const std::string* banner : {&ids.Banner_1_ME, &ids.Banner_1_LE, &ids.Banner_2_ME, &ids.Banner_2_LE,
                                    &ids.Big_Banner_ME, &ids.Big_Banner_LE})
    EXPECT_EQ(*banner, engine::AdNetwork::kTestBanner);
  // Config strings are set through a static call and would outlive this test, so it replaces its
  // own value at the end.
  engine::Application::setConfigString("adUnit.Intersitial", "");
}

TEST_F(AdsManagerTest, ASecondManagerRemovesItselfAndNeverInitialises) {
  AdsManager* first = addManager();
  AdsManager* copy = addManager();
  EXPECT_EQ(AdsManager::Instance, first);
  // The copy is out of the scene after this one frame, so its pointer must not be followed from
  // here on.
  frames(1);
  EXPECT_EQ(engine.scene().findComponents<AdsManager>().size(), 1u);
  started();
  EXPECT_EQ(AnalyticsClient::eventCount("AdmobInitializing"), 1);
  EXPECT_EQ(AdsManager::Instance, first);
  (void)copy;
}

TEST_F(AdsManagerTest, RewardedRequestWithNothingLoadedRunsNothingAndPassesTheTurn) {
  AdsManager* m = addManager();  // not started: nothing loaded
  int paid = 0;
  m->Show_Ad_Reward([&paid] { ++paid; });
  EXPECT_EQ(m->a, 1);
  m->Show_Ad_Reward([&paid] { ++paid; });
  EXPECT_EQ(m->a, 0);
  // Ten frames give a queued reward time to arrive, so the zero below does not come merely from
  // looking too early.
  frames(10);
  EXPECT_EQ(paid, 0);
  int done = 0;
  // No frame is played between this call and the check, so the completion step has to run inside
  // the call itself.
  m->Show_Ad_Inter([&done] { ++done; }, false);
  EXPECT_EQ(done, 1) << "no interstitial: the completion step runs at once";
}

TEST_F(AdsManagerTest, FakeLoadingFillsTheBarInFiveRealSecondsWithTheGameFrozenThenSwapsTheBannersBack) {
  engine::Settings::set("ads.interstitial", "nofill");  // the cover's own steps, without an ad on top
  AdsManager* m = addManager();
  engine::GameObject* panel = engine.scene().createObject("FakeLoading");
  auto* bar = engine.scene().createObject("Bar", panel)->addComponent<engine::Image>();
  bar->setFillAmount(0);
  panel->setActive(false);
  auto* cover = m->gameObject().addComponent<InterAd_Calling>();
  cover->FakeLoading = panel;
  cover->LoadingBar = bar;
  started();
  int notified = 0;
  cover->Notify = [&notified] { ++notified; };
  cover->Fake_Load();
  EXPECT_TRUE(panel->activeSelf());
  // The panel shows as soon as Fake_Load() returns, but the time scale is read only after two
  // frames have been played.
  frames(2);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // With the time scale at 0 the bar has to advance on real time. The 2 + 150 frames so far make
  // about 2.53 s of 5, a fill near 0.51 and within the tolerance.
  seconds(2.5);
  EXPECT_NEAR(bar->fillAmount(), 0.5, 0.05);
  // Another 156 frames bring the total to 308, about 5.13 s, just past the end of the bar.
  seconds(2.6);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(notified, 1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(bar->fillAmount(), 0);
  // Runs the closing step a second time with no callback set; the count staying at 1 shows that
  // the earlier one was not kept and called again.
  cover->Notify = nullptr;
  cover->IsFakeLoading = false;
  cover->ShowNextScreen();  // no completion step: ends without calling anything
  EXPECT_EQ(notified, 1);
}

TEST_F(AdsManagerTest, EachBannerSlotFallsBackOnceToItsOwnLowUnitAndShowsThatView) {
  using Views = AdsManager::BannerPtr AdsManager::*;
  struct Slot {
    const char* setting;
    const char* mediumUnit;  // adUnit.<field>
    const char* lowUnit;
    Views medium, low;
    // The status, loaded and tier entries are plain pointers because they point to static members,
    // which every manager shares; the views belong to one manager and need member pointers. That
    // sharing is why each run must begin with ResetRunState().
    AdsStatus* status;
    bool* loaded;
    bool *mediumTier, *lowTier;
    engine::AdPosition createdAt;
    bool hiddenUntilShown;
    AdsStatus failed;
    std::function<void(AdsManager&)> show;  // at the top (the medium banner's argument)
    const char* noInventoryM;               // the slot's analytics, or none
  };
  // The slots differ where a shared expectation would fail: the medium banner's view is created
  // hidden, ends as NotLoaded instead of NoInventory when both units fail, and is the only one
  // with analytics.
  const Slot slots[] = {
      {"ads.banner1", "Banner_1_ME", "Banner_1_LE", &AdsManager::SmallBanner_L_Medium_Ecpm,
       &AdsManager::SmallBanner_L_Low_ECPM, &AdsManager::smallBannerStatus,
       &AdsManager::isSmallBannerLoadedFirst, &AdsManager::FirstBanner_Medium_Ecpm,
       &AdsManager::FirstBanner_Low_Ecpm, engine::AdPosition::TopLeft, false, AdsStatus::NoInventory,
       [](AdsManager& m) { m.Show_BannerAd1(); }, nullptr},
      {"ads.banner2", "Banner_2_ME", "Banner_2_LE", &AdsManager::SmallBanner_R_Medium_Ecpm,
       &AdsManager::SmallBanner_R_Low_ECPM, &AdsManager::small2ndBannerStatus,
       &AdsManager::isSmallBannerLoadedSecond, &AdsManager::SecondBanner_Medium_Ecpm,
       &AdsManager::SecondBanner_Low_Ecpm, engine::AdPosition::TopRight, false, AdsStatus::NoInventory,
       [](AdsManager& m) { m.Show_BannerAd2(); }, nullptr},
      {"ads.medium", "Big_Banner_ME", "Big_Banner_LE", &AdsManager::MediumBannerMediumEcpm,
       &AdsManager::MediumBannerLowEcpm, &AdsManager::mediumBannerStatus, &AdsManager::isMediumBannerLoaded,
       &AdsManager::Big_Banner_ME, &AdsManager::Big_Banner_LE, engine::AdPosition::BottomLeft, true,
       AdsStatus::NotLoaded, [](AdsManager& m) { m.Show_BannerAd_Medium(AdPosition::Top); },
       "Admob_MB_NoInventory_M_Ecpm"},
  };
  // Ending each unit in its field name makes it unique in the log, so the request counts below
  // cannot mix two slots.
  auto unitOf = [](const char* field) { return std::string("ca-app-pub-1111111111111111/") + field; };
  for (const Slot& slot : slots) {
    for (bool lowFills : {true, false}) {
      SCOPED_TRACE(std::string(slot.setting) + (lowFills ? " low" : " nofill"));
      freshRun();
      // Every banner unit its own, so the network answers each slot by its own setting.
      for (const char* field :
           {"Banner_1_ME", "Banner_1_LE", "Banner_2_ME", "Banner_2_LE", "Big_Banner_ME", "Big_Banner_LE"})
        engine::Application::setConfigString(std::string("adUnit.") + field, unitOf(field));
      // With "low" the medium unit fails and the low one fills; with "nofill" both fail. Either
      // way the manager has to fall back.
      engine::Settings::set(slot.setting, lowFills ? "low" : "nofill");
      AdsManager* m = addManager();
      started();
      // Two latencies, because the low unit is requested only once the medium one has failed, and
      // then needs its own answer.
      seconds(2 * engine::AdsSdk::latency() + 0.2);

      // Both views are dereferenced below, so the test must stop here if either is missing.
      ASSERT_TRUE(m->*slot.medium && m->*slot.low);
      EXPECT_EQ((m->*slot.medium)->unit(), unitOf(slot.mediumUnit));
      const auto& low = m->*slot.low;
      EXPECT_EQ(low->unit(), unitOf(slot.lowUnit));
      EXPECT_EQ(low->position(), slot.createdAt);
      EXPECT_EQ(low->shown(), !slot.hiddenUntilShown);
      // The tier flags tell which unit was tried last, not whether it filled: the low tier stays
      // set even when it has no ad.
      EXPECT_FALSE(*slot.mediumTier);
      EXPECT_TRUE(*slot.lowTier);
      EXPECT_EQ(*slot.loaded, lowFills);
      EXPECT_EQ(*slot.status, lowFills ? AdsStatus::Loaded : slot.failed);
      // One request for each unit: the failed low unit is not asked again.
      EXPECT_EQ(Log::countContaining("request for " + unitOf(slot.mediumUnit)), 1);
      EXPECT_EQ(Log::countContaining("request for " + unitOf(slot.lowUnit)), 1);

      // Top differs from every createdAt in the table, so the position check below proves that
      // showing moves the view. The small banners take it from these fields, the medium one from
      // its argument.
      m->banner1 = m->banner2 = AdPosition::Top;
      slot.show(*m);
      // shown() is true even for a unit that failed, while onScreen() also needs an ad. The low
      // view is therefore the one asked for in both runs, and the medium one stays hidden.
      EXPECT_TRUE(low->shown());
      EXPECT_EQ(low->position(), engine::AdPosition::Top);
      EXPECT_EQ(low->onScreen(), lowFills);
      EXPECT_FALSE((m->*slot.medium)->shown());

      // Only the medium banner reports; the small banners send nothing at any step.
      EXPECT_EQ(AnalyticsClient::eventCount("Admob_MB_NoInventory_M_Ecpm"), slot.noInventoryM ? 1 : 0);
      // A low unit that fills gives 1 loaded and 0 without inventory, and one that fails gives 0
      // and 1. The show call is counted once in both runs, since it is reported even with nothing
      // to show.
      if (slot.noInventoryM) {
        EXPECT_EQ(AnalyticsClient::eventCount("Admob_MB_LoadRequest_L_Ecpm"), 1);
        EXPECT_EQ(AnalyticsClient::eventCount("Admob_MB_Loaded_L_Ecpm"), lowFills ? 1 : 0);
        EXPECT_EQ(AnalyticsClient::eventCount("Admob_MB_NoInventory_L_Ecpm"), lowFills ? 0 : 1);
        EXPECT_EQ(AnalyticsClient::eventCount("Admob_MB_ShowCall_L_Ecpm"), 1);
      }
      for (const char* name : {"Admob_AB_LoadRequest_M_Ecpm", "Admob_AB_LoadRequest_L_Ecpm",
                               "Admob_AB_NoInventory_M_Ecpm", "Admob_AB_Loaded_L_Ecpm"})
        EXPECT_EQ(AnalyticsClient::eventCount(name), 0) << name;
    }
  }
  for (const char* field :
       {"Banner_1_ME", "Banner_1_LE", "Banner_2_ME", "Banner_2_LE", "Big_Banner_ME", "Big_Banner_LE"})
    engine::Application::setConfigString(std::string("adUnit.") + field, "");
}

// Two matching adapters run the start-up loading step twice, so two ads of a format load in the same
// frame: each is bound once, and the one shown reports its display and close once and asks once again.
TEST_F(AdsManagerTest, AnAdLoadedTwiceInOneFrameIsBoundOnceAndAsksOnceAgainAfterItCloses) {
  struct Case {
    const char* name;
    std::function<void(AdsManager&)> show;
    const char* loadRequest;
    const char* displayed;  // or none
    // Seconds between the close and the next request: the interstitial waits 3, the rewarded ad
    // asks at once.
    double reloadAfter;
  };
  const Case cases[] = {
      {"interstitial", [](AdsManager& m) { m.InterAd_Show(); }, "Admob_iAd_LoadRequest_H_Ecpm",
       "Admob_iAd_Displayed_H_Ecpm", 3.0},
      {"rewarded", [](AdsManager& m) { m.ShowRewardedAd([] {}); }, "Admob_rAd_LoadRequest_H_Ecpm", nullptr,
       0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshRun();
    engine::MobileAds::addMediationAdapter("com.partner.ExampleClass", true, "Partner");
    AdsManager* m = addManager();
    started();
    seconds(engine::AdsSdk::latency() + 0.2);
    // Confirms that the double start-up really happened; with a single request the checks for
    // double binding would prove nothing.
    ASSERT_EQ(AnalyticsClient::eventCount(c.loadRequest), 2);
    c.show(*m);
    frames(3);
    ASSERT_NE(engine::FullScreenAd::shown(), nullptr);
    if (c.displayed) {
      EXPECT_EQ(AnalyticsClient::eventCount(c.displayed), 1);
    }
    // The ad can be closed only after the overlay's delay, so the press comes just past it.
    seconds(engine::AdOverlay::kCloseDelay + 0.1);
    ASSERT_TRUE(engine::FullScreenAd::pressClose());
    frames(3);
    // The displayed entry serves here as a flag too: the rewarded case has none, so its close
    // event is not checked.
    if (c.displayed) {
      EXPECT_EQ(AnalyticsClient::eventCount("Admob_iAd_Closed_H_Ecpm"), 1);
    }
    seconds(c.reloadAfter + 0.2);
    // Two requests at start-up plus one after the close make 3; if both loaded ads had been bound,
    // each could ask again and make 4.
    EXPECT_EQ(AnalyticsClient::eventCount(c.loadRequest), 3) << "one request after the close";
  }
}

TEST(ShippedAdIdentifiers, EveryProductionIdentifierHasTheNetworksFormAndIsItsOwn) {
  std::string error;
  auto content = engine::ContentLibrary::open(std::string(RESCUE_SOURCE_DIR) + "/content", error);
  ASSERT_TRUE(content) << error;
  std::set<std::string> units;
  int count = 0;
  for (const auto& [key, value] : content->config().items()) {
    if (!key.starts_with("adUnit.")) continue;
    ++count;
    // The application's identifier is checked with '~' as its separator and the ad units with '/'.
    // Only the units have to differ from one another.
    bool app = key == "adUnit.AdmobAppID";
    EXPECT_TRUE(engine::AdNetwork::isUnitIdentifier(value.get<std::string>(), app ? '~' : '/')) << key;
    if (!app) {
      EXPECT_TRUE(units.insert(value.get<std::string>()).second) << key << " shares its unit";
    }
  }
  // Without a fixed count, a configuration with no "adUnit." keys would pass the loop unchecked.
  // Adding or dropping such a key means changing this number.
  EXPECT_EQ(count, 11);
}
