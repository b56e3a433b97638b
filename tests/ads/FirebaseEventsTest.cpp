/*
 * Checks which analytics event each AdEvents value sends, which log line goes with it, and how the
 * dependency check ends. The first fixture needs no engine, because LogSender is static and its
 * effects can be read back from the log history and the analytics counts. The table pairs each
 * enum value with its event name and drives the main test. The second fixture runs a
 * Firebase_Events component in a scene, since its check needs frames to begin and to deliver its
 * result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/Firebase_Events.h"
#include "ads/Logging.h"
#include "platform/core/Log.h"
#include "platform/services/AnalyticsClient.h"
#include "tests/platform/ads/AdsFixture.h"

namespace {

// Log history, event counts and AdsManager::Logs are static and outlive a test, so they are reset
// here rather than in the tests.
class FirebaseEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setQuiet(true);
    engine::Log::clearHistory();
    engine::AnalyticsClient::reset();
  }
  void TearDown() override {
    // One test turns this on; left on, it would silence the log lines that the table test counts.
    AdsManager::Logs = false;
    engine::AnalyticsClient::reset();
    engine::Log::setQuiet(false);
  }
};

// Every value of AdEvents with the name it sends; "" sends nothing.
const std::vector<std::pair<AdEvents, std::string>> kTable = {
    {AdEvents::Initializing, "AdmobInitializing"},
    {AdEvents::Initialized, "AdmobInitialized"},
    {AdEvents::LoadInterstitial_High_Ecpm, "Admob_iAd_LoadRequest_H_Ecpm"},
    {AdEvents::ShowInterstitial_High_Ecpm, "Admob_iAd_ShowCall_H_Ecpm"},
    {AdEvents::Interstitial_WillDisplay_High_Ecpm, "Admob_iAd_WillDisplay_H_Ecpm"},
    {AdEvents::Interstitial_Displayed_High_Ecpm, "Admob_iAd_Displayed_H_Ecpm"},
    {AdEvents::Interstitial_NoInventory_High_Ecpm, "Admob_iAd_NoInventery_H_Ecpm"},
    {AdEvents::Interstitial_Closed_High_Ecpm, "Admob_iAd_Closed_H_Ecpm"},
    {AdEvents::Interstitial_Loaded_High_Ecpm, ""},
    {AdEvents::LoadRewarded_Ad_High_Ecpm, "Admob_rAd_LoadRequest_H_Ecpm"},
    {AdEvents::ShowRewarded_Ad_High_Ecpm, ""},
    {AdEvents::Rewarded_Ad_WillDisplay_High_Ecpm, ""},
    {AdEvents::Rewarded_Ad_Displayed_High_Ecpm, ""},
    {AdEvents::Rewarded_Ad_NoInventory_High_Ecpm, ""},
    {AdEvents::Rewarded_Ad_Closed_High_Ecpm, ""},
    {AdEvents::Rewarded_Ad_Loaded_High_Ecpm, ""},
    {AdEvents::RewardedAdReward_H_ECPM, ""},
    {AdEvents::LoadRewardedInterstitialAd_H_ECPM, "Admob_riAd_LoadRequest_H_Ecpm"},
    {AdEvents::ShowRewardedInterstitialAd_H_ECPM, ""},
    {AdEvents::RewardedInterstitialNoInventory_H_ECPM, ""},
    {AdEvents::RewardedInterstitialAdDisplayed_H_ECPM, "Admob_riAd_Displayed_H_Ecpm"},
    {AdEvents::RewardedInterstitialAdClosed_H_ECPM, ""},
    {AdEvents::RewardedInterstitialAdReward_H_ECPM, ""},
    {AdEvents::SmallBanner_Load_MediumEcpm, "Admob_AB_LoadRequest_M_Ecpm"},
    {AdEvents::SmallBanner_Load_LowEcpm, "Admob_AB_LoadRequest_L_Ecpm"},
    {AdEvents::SmallBanner_Show_MediumEcpm, "Admob_AB_ShowCall_M_Ecpm"},
    {AdEvents::SmallBanner_Show_LowEcpm, "Admob_AB_ShowCall_L_Ecpm"},
    {AdEvents::SmallBannner_Loaded_MediumEcpm, "Admob_AB_Loaded_M_Ecpm"},
    {AdEvents::SmallBanner_Loaded_LowEcpm, "Admob_AB_Loaded_L_Ecpm"},
    {AdEvents::SmallBanner_Displayed_MediumEcpm, "Admob_AB_Displayed_M_Ecpm"},
    {AdEvents::SmallBanner_Displayed_LowEcpm, "Admob_AB_Displayed_L_Ecpm"},
    {AdEvents::SmallBanner_NoInventory_MediumEcpm, "Admob_AB_NoInventory_M_Ecpm"},
    {AdEvents::SmallBanner_NoInventory_LowEcpm, "Admob_AB_NoInventory_L_Ecpm"},
    {AdEvents::MediumBanner_Load_MediumEcpm, "Admob_MB_LoadRequest_M_Ecpm"},
    {AdEvents::MediumBanner_Load_LowEcpm, "Admob_MB_LoadRequest_L_Ecpm"},
    {AdEvents::MediumBanner_Show_MediumEcpm, "Admob_MB_ShowCall_M_Ecpm"},
    {AdEvents::MediumBanner_Show_LowEcpm, "Admob_MB_ShowCall_L_Ecpm"},
    {AdEvents::MediumBanner_Loaded_MediumEcpm, "Admob_MB_Loaded_M_Ecpm"},
    {AdEvents::MediumBanner_Loaded_LowEcpm, "Admob_MB_Loaded_L_Ecpm"},
    {AdEvents::MediumBanner_Displayed_MediumEcpm, "Admob_MB_Displayed_M_Ecpm"},
    {AdEvents::MediumBanner_Displayed_LowEcpm, "Admob_MB_Displayed_L_Ecpm"},
    {AdEvents::MediumBanner_NoInventory_MediumEcpm, "Admob_MB_NoInventory_M_Ecpm"},
    {AdEvents::MediumBanner_NoInventory_LowEcpm, "Admob_MB_NoInventory_L_Ecpm"},
};

}  // namespace

TEST_F(FirebaseEvents, EveryValueSendsItsNameAfterAnIpsLogLineAndTheUnnamedSendNothing) {
  // Pins the size of the table. A new AdEvents value needs a row at its own position and a new
  // count here.
  ASSERT_EQ(kTable.size(), 43u);
  for (size_t i = 0; i < kTable.size(); ++i) {
    const auto& [value, name] = kTable[i];
    SCOPED_TRACE(i);
    // Rows have to stand in enum order without gaps or repeats. It stops the test at the first
    // mismatch, since the rows after a misplaced one would most likely fail too.
    ASSERT_EQ(static_cast<int>(value), static_cast<int>(i));
    // The history keeps growing through the loop, so a silent value is checked against the count
    // before its call, not against zero.
    int logsBefore = engine::Log::countContaining("IPS -> ");
    Firebase_Events::LogSender(value);
    if (name.empty()) {
      EXPECT_EQ(engine::Log::countContaining("IPS -> "), logsBefore) << "no log line";
      continue;
    }
    // Exactly one match relies on no name in the table being the beginning of another, as the
    // history still holds the lines of earlier rows.
    EXPECT_EQ(engine::Log::countContaining("IPS -> " + name), 1);
    EXPECT_EQ(engine::AnalyticsClient::eventCount(name), 1);
  }
  // Values with no name leave no event behind under any name of the table.
  int sent = 0;
  for (const auto& [value, name] : kTable)
    if (!name.empty()) sent += engine::AnalyticsClient::eventCount(name);
  // The table has 43 rows, 12 of them without a name, and each of the other 31 is sent once. An
  // unnamed value that sent some other row's event would raise the sum.
  EXPECT_EQ(sent, 31);
}

TEST_F(FirebaseEvents, LogsSetSilencesTheLogLinesButTheEventIsStillSent) {
  // True turns the lines off, not on.
  AdsManager::Logs = true;
  Firebase_Events::LogSender(AdEvents::MediumBanner_NoInventory_LowEcpm);
  // A direct call shows that the flag works in Logging::Log too, not only for lines that come from
  // LogSender.
  Logging::Log("a line nobody sees");
  EXPECT_EQ(engine::Log::countContaining("IPS -> "), 0);
  EXPECT_EQ(engine::Log::countContaining("nobody"), 0);
  EXPECT_EQ(engine::AnalyticsClient::eventCount("Admob_MB_NoInventory_L_Ecpm"), 1);
}

class FirebaseDependencies : public AdsFixture {
 protected:
  // Removes the components while the engine is still up, then clears the counts before the base
  // fixture closes down.
  void TearDown() override {
    engine.scene().clearAll();
    engine::AnalyticsClient::reset();
    AdsFixture::TearDown();
  }
  // The order matters: the first frame lets the new component begin its check, the wait blocks
  // until the check is finished, and two more frames give the result time to reach the component.
  // Reading app earlier could find it still null in the successful case.
  Firebase_Events* started() {
    auto* events = engine.scene().createObject("Analytics")->addComponent<Firebase_Events>();
    frames(1);
    engine::AnalyticsClient::waitForChecks();
    frames(2);
    return events;
  }
};

TEST_F(FirebaseDependencies, CheckSetsTheAppOrLogsOnceAndEventsAreSentEitherWay) {
  // This fixture does not clear the log in a SetUp of its own, and the test counts messages from
  // zero.
  engine::Log::clearHistory();
  Firebase_Events* ok = started();
  EXPECT_NE(ok->app, nullptr);
  EXPECT_EQ(engine::Log::countContaining("Could not resolve all Firebase dependencies"), 0);

  // The first component and its analytics state have to go before the second run, so that the
  // check is made afresh under the new setting.
  engine.scene().clearAll();
  engine::AnalyticsClient::reset();
  // Has to be set before started(), which runs the check to its end.
  engine::Settings::set("analytics", "disabled");
  Firebase_Events* failed = started();
  EXPECT_EQ(failed->app, nullptr);
  // The failed check leaves app null and logs one line; the count of 0 above shows that this line
  // comes from the second run.
  EXPECT_EQ(engine::Log::countContaining("Could not resolve all Firebase dependencies: "), 1);
  // Sending is static and uses no component, so the event is counted although app is null.
  Firebase_Events::LogSender(AdEvents::Initializing);
  EXPECT_EQ(engine::AnalyticsClient::eventCount("AdmobInitializing"), 1);
}
