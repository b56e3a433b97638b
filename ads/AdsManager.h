#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AD_IDs.h"
#include "ads/AdEvents.h"
#include "ads/AdsStatus.h"
#include "ads/Notification.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/AppStateEventNotifier.h"
#include "platform/ads/MobileAds.h"
#include "platform/core/Behaviour.h"

namespace engine {
class BannerView;
class FullScreenAd;
}  // namespace engine

class InterAd_Calling;

/// Where a banner sits on the screen.
enum class AdPosition : int {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};

/// Runs when a rewarded ad pays out.
using Delegate_Reward = std::function<void()>;
/// Runs after an interstitial request has finished (or at once when none is shown).
using LoadingComplete = std::function<void()>;

class AdsManager;
/// The low-eCPM fallbacks of the three banner slots.
using SmallFirstBannerLow = Notification<AdsManager>;
using SmallBannr2ndLowEcmp = Notification<AdsManager>;
using MediumBannerLowECPM = Notification<AdsManager>;

/// The one ad manager of the run, kept across scene loads; every scene asks
/// for ads through `Instance`. Requests return at once and report nothing.
/// It initialises the ads SDK, loads the seven slots once the network's
/// adapter is ready, and reports every step to analytics. Slot state is
/// static: it lasts for the run, whichever manager object holds it.
class AdsManager : public engine::Behaviour {
 public:
  using BannerPtr = std::shared_ptr<engine::BannerView>;
  using AdPtr = std::shared_ptr<engine::FullScreenAd>;

  // Set with the scene object (the production identifiers come from the content configuration).
  AD_IDs Ad_Ids;
  AdPosition banner1 = AdPosition::TopLeft;
  AdPosition banner2 = AdPosition::TopRight;
  engine::ScreenOrientation App_Orientation = engine::ScreenOrientation::LandscapeLeft;
  bool Test_Ads = false;
  InterAd_Calling* Fake_load = nullptr;

  // Run-time state of this manager.
  AD_IDs ADMOB_ID;
  bool isAdmobInitialized = false;
  BannerPtr SmallBanner_L_Medium_Ecpm, SmallBanner_L_Low_ECPM;
  BannerPtr SmallBanner_R_Medium_Ecpm, SmallBanner_R_Low_ECPM;
  BannerPtr MediumBannerMediumEcpm, MediumBannerLowEcpm;
  AdPtr Interstitial_High_Ecpm;
  AdPtr rewardBasedVideo;
  AdPtr rewardedInterstitialAd;
  bool rewardedInterstitialHighECPMLoaded = false;
  AdPtr appOpenAd;
  bool isShowingAd = false;
  int a = 0;

  // Run state shared by all code, kept across scene loads.
  static AdsManager* Instance;
  static bool isSmallBannerLoadedFirst, isSmallBannerLoadedSecond, isMediumBannerLoaded;
  static AdsStatus smallBannerStatus, small2ndBannerStatus, mediumBannerStatus;
  static AdsStatus iAdStatus, rAdStatus, riAdStatus;
  static bool FirstBanner_Medium_Ecpm, FirstBanner_Low_Ecpm;
  static bool SecondBanner_Medium_Ecpm, SecondBanner_Low_Ecpm;
  static bool Big_Banner_ME, Big_Banner_LE;
  static bool Interstitial_HighEcpm;
  static bool RewardVideo_High_Ecpm;
  static Delegate_Reward NotifyReward;
  static SmallFirstBannerLow First_Small_Banner_Low_Ecpm;
  static SmallBannr2ndLowEcmp Second_Small_banner_Low_Ecpm;
  static MediumBannerLowECPM MediumbannerLowEcpm;
  static bool Logs;

  void awake() override;
  void start() override;
  void onDestroy() override;

  // Core.
  void Admob_Init();
  void MediationAdapterConsent(const std::string& AdapterClassname);
  /// True while ads are on (the saved "RemoveAds" is not exactly "true").
  bool GetAdsStatus() const;
  /// Turns ads off for this and every later run.
  void SetAdsStatus();

  // Requests of the scenes.
  void Show_BannerAd1();
  void Hide_BannerAd1();
  void Show_BannerAd2();
  void Hide_BannerAd2();
  void Show_BannerAd_Medium(AdPosition ad_pos);
  void Hide_BannerAd_Medium();
  void Show_Ad_Inter(LoadingComplete onDone, bool fakeLoading);
  void ShowInterstitialAd();
  void Show_Ad_Reward(Delegate_Reward _delegate);

  // Banner slots.
  void Load_Banner1();
  void Load_Banner2();
  void Load_M_Banner();
  void BindSmallBannerFirstMediumEcpm();
  void BindSmallBannerFirst();
  void BindSmallBannerSecondMediumEcpm();
  void BindSmallBannerSecondEcpm();
  void BindMediumBannerEvents_M_Ecpm();
  void BindMediumBannerEvents_L_Ecpm();
  void ShowBanner();
  void Show_Banner1();
  void Show_Banner2();
  void ShowMediumBanner(AdPosition pos);
  void Hide_Banner1();
  void Hide_Banner2();
  void HideMediumBannerEvent();
  void Destroy_Banner1();
  void Destroy_Banner2();
  void DestroyMediumBanner();
  bool IsBanner_1Ready() const;
  bool IsBanner_2Ready() const;
  bool IsBanner_MReady() const;

  // Full-screen slots.
  void LoadInterAd();
  void BindIntersititialHighEcpmEvents();
  bool InterAdReady() const;
  void InterAd_Show();
  void LoadRewarded_Ad();
  void BindRewardedEvents_H_Ecpm();
  bool IsRewardedAdReady() const;
  void ShowRewardedAd(Delegate_Reward _delegate);
  void LoadRewardedInterstitial();
  void adLoadCallbackHighECPM();
  bool IsRewardedInterstitialAdReady() const;
  void ShowRewardedInterstitialAd(Delegate_Reward _delegate);
  void userEarnedRewardCallback(const engine::Reward& reward);
  bool IsRewardAdReady() const;
  void LoadAppOpenAd();
  void AppOpenEventHandlers();
  bool IsAppopenAdAvailable() const;
  void ShowAppOpenAd();
  void OnAppStateChanged(engine::AppState state);

  /// Back to the state of a fresh run (tests).
  static void ResetRunState();

 private:
  void OnInitializationComplete(const engine::InitializationStatus& status);
  void startUpLoading();
  static void report(AdEvents event);
  /// Runs a step in the next frame update, while this manager lives.
  void queued(void (AdsManager::*step)());
  bool reachable() const;
  void LoadInterAdNow();
  void LoadRewardedNow();
  void LoadRewardedInterstitialNow();
  void onInterstitialLoaded(const AdPtr& ad, const std::optional<engine::AdError>& error);
  void onRewardedLoaded(const AdPtr& ad, const std::optional<engine::AdError>& error);
  void onRewardedInterstitialLoaded(const AdPtr& ad, const std::optional<engine::AdError>& error);
  void onAppOpenLoaded(const AdPtr& ad, const std::optional<engine::AdError>& error);
  void onRewardEarned(const engine::Reward& reward);
  /// Wraps a handler so that it runs only while this manager lives.
  std::function<void()> whileAlive(std::function<void()> step);

  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
