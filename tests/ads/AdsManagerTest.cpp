/*
 * Runs the ad manager inside a test engine and checks it through analytics events, log lines and
 * its public fields. Each test adds managers to the scene, advances frames by hand and then counts
 * what happened. The manager's run state, the analytics counts and the log history are shared
 * statics, so the fixture clears them around each test. The last test needs no engine: it reads
 * the shipped content configuration and checks the form and uniqueness of its ad identifiers.
 */
#include <cmath>
#include <set>

#include "ads/AdsManager.h"
#include "ads/InterAd_Calling.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AppStateEventNotifier.h"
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
  void SetUp() override {
    AdsFixture::SetUp();
    AdsManager::ResetRunState();
    AnalyticsClient::reset();
    Log::clearHistory();
    engine::AdsSdk::setRaiseAdEventsOnMainThread(true);
  }
  // The scene goes first, so that no manager is left in it when the run state is reset, and the
  // base fixture closes down last.
  void TearDown() override {
    engine.scene().clearAll();
    AdsManager::ResetRunState();
    AnalyticsClient::reset();
    AdsFixture::TearDown();
  }
  // Builds the object inactive, so that Test_Ads is already set when activation lets the manager
  // begin. Set after activation, the flag could come too late for the choice of identifiers.
  AdsManager* addManager(bool testAds = false) {
    engine::GameObject* o = engine.scene().createObject("AdsManager");
    o->setActive(false);
    auto* m = o->addComponent<AdsManager>();
    m->Test_Ads = testAds;
    o->setActive(true);
    return m;
  }
  // Counts 60 frames to a second, rounded to the nearest frame: 2.5 s is 150 frames.
  void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }
  /// Past the 1 s start and the initialisation's latency, with the queued requests sent.
  void started() { seconds(1.0 + engine::AdsSdk::latency() + 0.2); }
};

TEST_F(AdsManagerTest, AdaptersDecideTheStartUpLoadingStep) {
  struct Case {
    const char* name;
    const char* ownAdapter;  // ads.adapter
    std::vector<std::pair<std::string, bool>> partners;
    int initialized;  // "AdmobInitialized" events: one per ready adapter
    int startUps;     // start-up loading steps: one app-state subscription each
  };
  // The rows separate the two counts. A ready partner called Mediation adds an initialized event
  // but no start-up step (2 and 1), while a ready ExampleClass adds both (2 and 2).
  const Case cases[] = {
      {"the network's own adapter", "ready", {}, 1, 1},
      {"own adapter not ready", "not-ready", {}, 0, 0},
      {"a ready partner of another name", "ready", {{"com.partner.Mediation", true}}, 2, 1},
      {"a partner named ExampleClass", "ready", {{"com.partner.ExampleClass", true}}, 2, 2},
      {"an ExampleClass partner not ready", "ready", {{"com.partner.ExampleClass", false}}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole test, so each case repeats its resets here. Without them the
    // counts would add up from case to case and the earlier manager would still be in the scene.
    engine.scene().clearAll();
    resetSdk();
    AdsManager::ResetRunState();
    AnalyticsClient::reset();
    Log::clearHistory();
    engine::AdsSdk::setRaiseAdEventsOnMainThread(true);
    // The adapters have to be configured before the manager is added and started, as
    // initialisation reports on those it finds.
    engine::Settings::set("ads.adapter", c.ownAdapter);
    for (const auto& [name, ready] : c.partners)
      engine::MobileAds::addMediationAdapter(name, ready, "Partner");
    AdsManager* m = addManager();
    started();
    EXPECT_EQ(AnalyticsClient::eventCount("AdmobInitializing"), 1);
    EXPECT_EQ(AnalyticsClient::eventCount("AdmobInitialized"), c.initialized);
    EXPECT_EQ(engine::AppStateEventNotifier::subscribers(), c.startUps);
    EXPECT_EQ(m->isAdmobInitialized, c.startUps > 0);
    // The request step is queued, so a second start-up step in the same frame asks once more.
    EXPECT_EQ(AnalyticsClient::eventCount("Admob_iAd_LoadRequest_H_Ecpm"), c.startUps);
    if (std::string(c.ownAdapter) == "not-ready") {
      EXPECT_EQ(Log::countContaining("IPS -> Adapter: Timeout not ready.Name=LocalNetwork.MobileAds"), 1);
    }
  }
}

TEST_F(AdsManagerTest, TestModeUsesThePublishedUnitsWithOneBannerUnitForEveryBannerField) {
  engine::Application::setConfigString("adUnit.Intersitial", "ca-app-pub-1111111111111111/1111111111");
  AdsManager* production = addManager(false);
  EXPECT_EQ(production->ADMOB_ID.Intersitial, "ca-app-pub-1111111111111111/1111111111");
  EXPECT_EQ(Log::countContaining("isTest  False"), 1);
  // The production manager has to be gone and the run state reset, or the next one would count as
  // a duplicate and remove itself.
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
  // Pointers to the six fields let one loop check them all without copying the strings.
  for (const std::string* banner : {&ids.Banner_1_ME, &ids.Banner_1_LE, &ids.Banner_2_ME, &ids.Banner_2_LE,
                                    &ids.Big_Banner_ME, &ids.Big_Banner_LE})
    EXPECT_EQ(*banner, engine::AdNetwork::kTestBanner);
  // Blanks the override again, so that the made-up unit does not stay configured for later tests.
  engine::Application::setConfigString("adUnit.Intersitial", "");
}

TEST_F(AdsManagerTest, ASecondManagerRemovesItselfAndNeverInitialises) {
  AdsManager* first = addManager();
  AdsManager* copy = addManager();
  EXPECT_EQ(AdsManager::Instance, first);
  // The copy is still in the scene until a frame has run, so the components are counted only after
  // it.
  frames(1);
  EXPECT_EQ(engine.scene().findComponents<AdsManager>().size(), 1u);
  started();
  // One event after the full start-up time shows that the removed copy did not begin an
  // initialisation of its own.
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
  // Leaves time for a reward that might be queued for a later frame before checking that none was
  // paid.
  frames(10);
  EXPECT_EQ(paid, 0);
  int done = 0;
  m->Show_Ad_Inter([&done] { ++done; }, false);
  EXPECT_EQ(done, 1) << "no interstitial: the completion step runs at once";
}

TEST_F(AdsManagerTest, FakeLoadingFillsTheBarInFiveRealSecondsWithTheGameFrozenThenSwapsTheBannersBack) {
  engine::Settings::set("ads.interstitial", "nofill");  // the cover's own steps, without an ad on top
  AdsManager* m = addManager();
  engine::GameObject* panel = engine.scene().createObject("FakeLoading");
  auto* bar = engine.scene().createObject("Bar", panel)->addComponent<engine::Image>();
  // An image starts with a fill of 1, so the bar has to be emptied before the cover fills it.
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
  frames(2);
  // From here the time scale is 0, so the bar can only advance on unscaled time.
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // With the two frames above, this makes 152 frames, about 2.53 s of the 5, so a fill near 0.507
  // is expected, inside the tolerance of 0.05.
  seconds(2.5);
  EXPECT_NEAR(bar->fillAmount(), 0.5, 0.05);
  // Brings the total to 308 frames, about 5.13 s, just past the end of the fill.
  seconds(2.6);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(notified, 1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(bar->fillAmount(), 0);
  // An empty std::function throws when called, so this also shows that the cover tests Notify
  // before using it.
  cover->Notify = nullptr;
  cover->IsFakeLoading = false;
  cover->ShowNextScreen();  // no completion step: ends without calling anything
  EXPECT_EQ(notified, 1);
}

TEST(ShippedAdIdentifiers, EveryProductionIdentifierHasTheNetworksFormAndIsItsOwn) {
  std::string error;
  auto content = engine::ContentLibrary::open(std::string(RESCUE_SOURCE_DIR) + "/content", error);
  // Has to be an assertion that stops the test, as content is dereferenced below.
  ASSERT_TRUE(content) << error;
  std::set<std::string> units;
  int count = 0;
  for (const auto& [key, value] : content->config().items()) {
    if (!key.starts_with("adUnit.")) continue;
    ++count;
    // The application identifier is checked with '~' as its separator and the ad units with '/'.
    // It also stays out of the uniqueness set.
    bool app = key == "adUnit.AdmobAppID";
    EXPECT_TRUE(engine::AdNetwork::isUnitIdentifier(value.get<std::string>(), app ? '~' : '/')) << key;
    if (!app) {
      // insert() reports false in second when the unit is already in the set, which means that two
      // keys share it.
      EXPECT_TRUE(units.insert(value.get<std::string>()).second) << key << " shares its unit";
    }
  }
  // One application identifier and ten ad units. The count also catches a missing key, which the
  // loop alone would pass over, and has to change when a key is added.
  EXPECT_EQ(count, 11);
}
