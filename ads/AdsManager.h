#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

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
/// static: it lasts for the run, whichever manager object holds it. The three
/// banner slots share one load-fallback-show flow and the four full-screen
/// formats one load-show-reload flow, each configured by a row per slot.
class AdsManager : public engine::Behaviour {
 public:
  using BannerPtr = std::shared_ptr<engine::BannerView>;
  using AdPtr = std::shared_ptr<engine::FullScreenAd>;

  // Set with the scene object (the production identifiers come from the content configuration).
  AD_IDs Ad_Ids;
  AdPosition banner1 = AdPosition::TopLeft;
  AdPosition banner2 = AdPosition::TopRight;
  /// Passed with every app-open request.
  engine::ScreenOrientation App_Orientation = engine::ScreenOrientation::LandscapeLeft;
  /// Use the network's published test units in place of `Ad_Ids`.
  bool Test_Ads = false;
  /// The loading cover put in front of the interstitial.
  InterAd_Calling* Fake_load = nullptr;

  // Run-time state of this manager.
  /// The identifiers in force, chosen on creation.
  AD_IDs ADMOB_ID;
  /// Set by the start-up loading step; until then nothing loads or shows.
  bool isAdmobInitialized = false;
  /// Each banner slot's views: one per eCPM tier (first, second and medium banner).
  BannerPtr SmallBanner_L_Medium_Ecpm, SmallBanner_L_Low_ECPM;
  BannerPtr SmallBanner_R_Medium_Ecpm, SmallBanner_R_Low_ECPM;
  BannerPtr MediumBannerMediumEcpm, MediumBannerLowEcpm;
  AdPtr Interstitial_High_Ecpm;
  AdPtr rewardBasedVideo;
  AdPtr rewardedInterstitialAd;
  /// The rewarded interstitial has loaded and not been shown yet.
  bool rewardedInterstitialHighECPMLoaded = false;
  AdPtr appOpenAd;
  /// An app-open ad is on screen.
  bool isShowingAd = false;
  /// The rewarded format `Show_Ad_Reward` uses next: 0 the rewarded ad, 1 the rewarded interstitial.
  int a = 0;

  // Run state shared by all code, kept across scene loads.
  static AdsManager* Instance;
  /// The banner slot's current view has loaded an ad.
  static bool isSmallBannerLoadedFirst, isSmallBannerLoadedSecond, isMediumBannerLoaded;
  static AdsStatus smallBannerStatus, small2ndBannerStatus, mediumBannerStatus;
  /// Interstitial, rewarded ad and rewarded interstitial.
  static AdsStatus iAdStatus, rAdStatus, riAdStatus;
  /// The eCPM tier in force for each banner slot: exactly one of each pair, the medium one at first.
  static bool FirstBanner_Medium_Ecpm, FirstBanner_Low_Ecpm;
  static bool SecondBanner_Medium_Ecpm, SecondBanner_Low_Ecpm;
  static bool Big_Banner_ME, Big_Banner_LE;
  /// The slot is in service; a failed load turns it off for the run.
  static bool Interstitial_HighEcpm;
  static bool RewardVideo_High_Ecpm;
  /// The reward step of the latest rewarded request; replaced by each, never cleared.
  static Delegate_Reward NotifyReward;
  /// Run a banner slot's loader again when its medium-eCPM view fails.
  static SmallFirstBannerLow First_Small_Banner_Low_Ecpm;
  static SmallBannr2ndLowEcmp Second_Small_banner_Low_Ecpm;
  static MediumBannerLowECPM MediumbannerLowEcpm;
  /// While set, `Logging::Log` writes nothing.
  static bool Logs;

  void awake() override;
  void start() override;
  void onDestroy() override;

  // Core.
  /// Reports `Initializing` and initialises the SDK; the completion starts the slots.
  void Admob_Init();
  /// Runs the start-up loading step when the ready adapter is the network's own (or an "ExampleClass").
  void MediationAdapterConsent(const std::string& AdapterClassname);
  /// True while ads are on (the saved "RemoveAds" is not exactly "true").
  bool GetAdsStatus() const;
  /// Turns ads off for this and every later run.
  void SetAdsStatus();

  // Requests of the scenes: each is traced under its own name, then forwarded.
  void Show_BannerAd1();
  void Hide_BannerAd1();
  void Show_BannerAd2();
  void Hide_BannerAd2();
  void Show_BannerAd_Medium(AdPosition ad_pos);
  void Hide_BannerAd_Medium();
  /// Puts the loading cover in front of a ready interstitial; otherwise runs `onDone` at once.
  void Show_Ad_Inter(LoadingComplete onDone, bool fakeLoading);
  /// Shows the interstitial if it can still be shown (the loading cover's call).
  void ShowInterstitialAd();
  /// Shows the rewarded ad and the rewarded interstitial in turn; the turn passes even when nothing shows.
  void Show_Ad_Reward(Delegate_Reward _delegate);

  // Banner slots: each requests its medium-eCPM unit and falls back once to its low-eCPM unit.
  /// Requests the slot's view for the tier in force, unless it has loaded, ads are off or the net is out of
  /// reach.
  void Load_Banner1();
  void Load_Banner2();
  void Load_M_Banner();
  /// Bind the load handlers to the slot's view of one tier (queued for the first and medium slots).
  void BindSmallBannerFirstMediumEcpm();
  void BindSmallBannerFirst();
  void BindSmallBannerSecondMediumEcpm();
  void BindSmallBannerSecondEcpm();
  void BindMediumBannerEvents_M_Ecpm();
  void BindMediumBannerEvents_L_Ecpm();
  /// The same as `Show_Banner1`.
  void ShowBanner();
  /// Hides the slot, then shows the view of the tier in force at the slot's position, loaded or not.
  void Show_Banner1();
  void Show_Banner2();
  /// Shows the medium banner's view of the tier in force at `pos`, without hiding anything first.
  void ShowMediumBanner(AdPosition pos);
  /// Hide both views of the slot, whatever the tier or the ads setting.
  void Hide_Banner1();
  void Hide_Banner2();
  void HideMediumBannerEvent();
  /// Destroy both views of the slot; its tier, flag and status stay.
  void Destroy_Banner1();
  void Destroy_Banner2();
  void DestroyMediumBanner();
  /// Whether the slot's current view has loaded an ad.
  bool IsBanner_1Ready() const;
  bool IsBanner_2Ready() const;
  bool IsBanner_MReady() const;

  // Full-screen slots: a loader that asks only when nothing is loaded or loading, handlers that
  // reload after a close, and a show that does nothing without a ready ad.
  void LoadInterAd();
  /// Binds the opened and closed handlers to the loaded interstitial.
  void BindIntersititialHighEcpmEvents();
  /// The interstitial exists and can be shown.
  bool InterAdReady() const;
  /// Shows the interstitial while ads are on and the slot is in service.
  void InterAd_Show();
  void LoadRewarded_Ad();
  /// Binds the opened, closed and failed-to-open handlers to the loaded rewarded ad.
  void BindRewardedEvents_H_Ecpm();
  bool IsRewardedAdReady() const;
  /// Stores `_delegate` as the reward step and shows the rewarded ad; it pays when the reward is earned.
  void ShowRewardedAd(Delegate_Reward _delegate);
  void LoadRewardedInterstitial();
  /// Queues the binding of the three handlers to the loaded rewarded interstitial.
  void adLoadCallbackHighECPM();
  /// The rewarded interstitial exists and has not been shown yet.
  bool IsRewardedInterstitialAdReady() const;
  /// Stores `_delegate` as the reward step and shows the rewarded interstitial; it pays when closed.
  void ShowRewardedInterstitialAd(Delegate_Reward _delegate);
  /// Only reports the earned reward: the rewarded interstitial pays from its closed handler.
  void userEarnedRewardCallback(const engine::Reward& reward);
  /// Either rewarded format is ready.
  bool IsRewardAdReady() const;
  void LoadAppOpenAd();
  /// Binds the three handlers to the app-open ad; called before each show.
  void AppOpenEventHandlers();
  bool IsAppopenAdAvailable() const;
  /// Shows the loaded app-open ad unless one is already on screen or ads are off.
  void ShowAppOpenAd();
  /// A return to the foreground shows the app-open ad.
  void OnAppStateChanged(engine::AppState state);

  /// Back to the state of a fresh run (tests).
  static void ResetRunState();

 private:
  // The rows that configure the slots, defined in AdsManager.cpp.
  struct BannerTier;
  struct BannerSlot;
  struct FullScreenSlot;
  static const BannerSlot kBanner1, kBanner2, kMediumBanner;
  static const FullScreenSlot kInterstitial, kRewarded, kRewardedInterstitial, kAppOpen;

  void OnInitializationComplete(const engine::InitializationStatus& status);
  void startUpLoading();
  static void report(AdEvents event);
  static void report(std::optional<AdEvents> event);
  bool reachable() const;

  static const BannerTier* tierInForce(const BannerSlot& slot);
  void loadBanner(const BannerSlot& slot);
  void bindBanner(const BannerSlot& slot, const BannerTier& tier);
  void onBannerLoaded(const BannerSlot& slot, const BannerTier& tier);
  void onBannerFailed(const BannerSlot& slot, const BannerTier& tier, const engine::AdError& error);
  void onBannerOpened(const BannerSlot& slot, const BannerTier& tier);
  void showBanner(const BannerSlot& slot, AdPosition position);
  void hideBanner(const BannerSlot& slot);
  void destroyBanner(const BannerSlot& slot);

  void loadFullScreen(const FullScreenSlot& slot);
  void requestFullScreen(const FullScreenSlot& slot);
  void onFullScreenLoaded(const FullScreenSlot& slot, const AdPtr& ad,
                          const std::optional<engine::AdError>& error);
  void queueFullScreenBinding(const FullScreenSlot& slot, const AdPtr& ad);
  void bindFullScreen(const FullScreenSlot& slot, const AdPtr& ad);
  void onFullScreenOpened(const FullScreenSlot& slot);
  void onFullScreenClosed(const FullScreenSlot& slot, const std::weak_ptr<engine::FullScreenAd>& ad);
  void onFullScreenFailed(const FullScreenSlot& slot, const engine::AdError& error);
  void showFullScreen(const FullScreenSlot& slot, Delegate_Reward reward);
  void onRewardEarned(const FullScreenSlot& slot);
  void reload(const FullScreenSlot& slot);
  static bool inService(const FullScreenSlot& slot);

  /// Wraps a handler so that it runs only while this manager lives.
  template <class Step>
  auto whileAlive(Step step) {
    return [alive = std::weak_ptr<bool>(m_alive), step = std::move(step)](auto&&... args) {
      if (auto a = alive.lock(); a && *a) step(std::forward<decltype(args)>(args)...);
    };
  }
  /// Runs a step in the next frame update, while this manager lives.
  void queued(std::function<void()> step);

  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
