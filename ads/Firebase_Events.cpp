/*
 * Turns ad life-cycle values into analytics event names through a table, and drops those whose
 * entry is empty. LogSender looks the name up and passes it to Firebase_Log, which also writes it
 * to the log. These calls are static and work without an instance; the object itself serves only
 * the dependency check, whose result is kept in app.
 */
#include "ads/Firebase_Events.h"

#include <array>

#include "ads/Logging.h"
#include "platform/core/ClassRegistry.h"

RESCUE_CLASS(Firebase_Events) {}

namespace {

// Indexed by the AdEvents value; "" sends nothing. The names are sent as they stand, "NoInventery" included.
constexpr std::array<const char*, 43> kNames = {
    "AdmobInitializing",              // Initializing
    "AdmobInitialized",               // Initialized
    "Admob_iAd_LoadRequest_H_Ecpm",   // LoadInterstitial_High_Ecpm
    "Admob_iAd_ShowCall_H_Ecpm",      // ShowInterstitial_High_Ecpm
    "Admob_iAd_WillDisplay_H_Ecpm",   // Interstitial_WillDisplay_High_Ecpm
    "Admob_iAd_Displayed_H_Ecpm",     // Interstitial_Displayed_High_Ecpm
    "Admob_iAd_NoInventery_H_Ecpm",   // Interstitial_NoInventory_High_Ecpm
    "Admob_iAd_Closed_H_Ecpm",        // Interstitial_Closed_High_Ecpm
    "",                               // Interstitial_Loaded_High_Ecpm
    "Admob_rAd_LoadRequest_H_Ecpm",   // LoadRewarded_Ad_High_Ecpm
    "",                               // ShowRewarded_Ad_High_Ecpm
    "",                               // Rewarded_Ad_WillDisplay_High_Ecpm
    "",                               // Rewarded_Ad_Displayed_High_Ecpm
    "",                               // Rewarded_Ad_NoInventory_High_Ecpm
    "",                               // Rewarded_Ad_Closed_High_Ecpm
    "",                               // Rewarded_Ad_Loaded_High_Ecpm
    "",                               // RewardedAdReward_H_ECPM
    "Admob_riAd_LoadRequest_H_Ecpm",  // LoadRewardedInterstitialAd_H_ECPM
    "",                               // ShowRewardedInterstitialAd_H_ECPM
    "",                               // RewardedInterstitialNoInventory_H_ECPM
    "Admob_riAd_Displayed_H_Ecpm",    // RewardedInterstitialAdDisplayed_H_ECPM
    "",                               // RewardedInterstitialAdClosed_H_ECPM
    "",                               // RewardedInterstitialAdReward_H_ECPM
    "Admob_AB_LoadRequest_M_Ecpm",    // SmallBanner_Load_MediumEcpm
    "Admob_AB_LoadRequest_L_Ecpm",    // SmallBanner_Load_LowEcpm
    "Admob_AB_ShowCall_M_Ecpm",       // SmallBanner_Show_MediumEcpm
    "Admob_AB_ShowCall_L_Ecpm",       // SmallBanner_Show_LowEcpm
    "Admob_AB_Loaded_M_Ecpm",         // SmallBannner_Loaded_MediumEcpm
    "Admob_AB_Loaded_L_Ecpm",         // SmallBanner_Loaded_LowEcpm
    "Admob_AB_Displayed_M_Ecpm",      // SmallBanner_Displayed_MediumEcpm
    "Admob_AB_Displayed_L_Ecpm",      // SmallBanner_Displayed_LowEcpm
    "Admob_AB_NoInventory_M_Ecpm",    // SmallBanner_NoInventory_MediumEcpm
    "Admob_AB_NoInventory_L_Ecpm",    // SmallBanner_NoInventory_LowEcpm
    "Admob_MB_LoadRequest_M_Ecpm",    // MediumBanner_Load_MediumEcpm
    "Admob_MB_LoadRequest_L_Ecpm",    // MediumBanner_Load_LowEcpm
    "Admob_MB_ShowCall_M_Ecpm",       // MediumBanner_Show_MediumEcpm
    "Admob_MB_ShowCall_L_Ecpm",       // MediumBanner_Show_LowEcpm
    "Admob_MB_Loaded_M_Ecpm",         // MediumBanner_Loaded_MediumEcpm
    "Admob_MB_Loaded_L_Ecpm",         // MediumBanner_Loaded_LowEcpm
    "Admob_MB_Displayed_M_Ecpm",      // MediumBanner_Displayed_MediumEcpm
    "Admob_MB_Displayed_L_Ecpm",      // MediumBanner_Displayed_LowEcpm
    "Admob_MB_NoInventory_M_Ecpm",    // MediumBanner_NoInventory_MediumEcpm
    "Admob_MB_NoInventory_L_Ecpm",    // MediumBanner_NoInventory_LowEcpm
};

}  // namespace

// The value is used directly as an index, so the table must keep the order of the enum: 0 gives
// "AdmobInitializing", while 8 (Interstitial_Loaded_High_Ecpm) gives "". A value past the end,
// such as 43, also gives "" rather than reading outside the array. Raising the array's size
// without adding a string would leave a null entry, which LogSender would then dereference.
const char* Firebase_Events::EventName(AdEvents value) {
  auto index = static_cast<size_t>(value);
  return index < kNames.size() ? kNames[index] : "";
}

void Firebase_Events::LogSender(AdEvents Log) {
  const char* name = EventName(Log);
  // EventName returns "" for no event, so testing the first character is enough to tell whether
  // there is something to send.
  if (*name) Firebase_Log(name);
}

void Firebase_Events::Firebase_Log(const std::string& log) {
  // The Logs flag silences only this line; the event below is sent either way, and without the
  // "IPS -> " prefix.
  Logging::Log("IPS -> " + log);
  engine::AnalyticsClient::logEvent(log);
}

void Firebase_Events::start() {
  // The check may end after this object is gone: its completion step only writes while it lives.
  auto alive = std::weak_ptr<bool>(m_alive);
  // The step captures a raw this, so the weak pointer has to be checked before a member is
  // touched. The object holds the strong reference in m_alive, so the weak one expires along with
  // it.
  engine::AnalyticsClient::checkAndFixDependencies([this, alive](engine::DependencyStatus status) {
    // This branch uses only static functions, so it can report a failure even after the object is
    // gone. It leaves app as it was.
    if (status != engine::DependencyStatus::Available) {
      Logging::Log(std::string("Could not resolve all Firebase dependencies: ") +
                   engine::AnalyticsClient::statusName(status));
      return;
    }
    if (!alive.expired()) app = engine::AnalyticsClient::defaultApp();
  });
}
