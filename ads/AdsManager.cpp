/*
 * Requests, shows, hides and reloads the app's banner and full-screen ads. start() leads through
 * Admob_Init() and the SDK's completion callback to startUpLoading(), which makes the first
 * requests. From there each format is a constant row, a BannerSlot or a FullScreenSlot, that one
 * shared flow reads: load, bind handlers, react to SDK events, show. Events move static status and
 * tier flags, and the next load or show tests those flags, so flags must change before a loader is
 * called again. The named methods mostly hand their row to the shared flow.
 */
#include "ads/AdsManager.h"

#include "ads/AdsManagerProbe.h"
#include "ads/Firebase_Events.h"
#include "ads/InterAd_Calling.h"
#include "ads/Logging.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/AppStateEventNotifier.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/core/ClassRegistry.h"
#include "platform/services/Application.h"
#include "platform/storage/SavedPrefs.h"

// The static state outlives a single manager object, so ResetRunState() has to bring it back to
// these starting values before a fresh run.
AdsManager* AdsManager::Instance = nullptr;
bool AdsManager::isSmallBannerLoadedFirst = false;
bool AdsManager::isSmallBannerLoadedSecond = false;
bool AdsManager::isMediumBannerLoaded = false;
AdsStatus AdsManager::smallBannerStatus = AdsStatus::NotLoaded;
AdsStatus AdsManager::small2ndBannerStatus = AdsStatus::NotLoaded;
AdsStatus AdsManager::mediumBannerStatus = AdsStatus::NotLoaded;
AdsStatus AdsManager::iAdStatus = AdsStatus::NotLoaded;
AdsStatus AdsManager::rAdStatus = AdsStatus::NotLoaded;
AdsStatus AdsManager::riAdStatus = AdsStatus::NotLoaded;
// Each banner slot has a pair of flags that picks its tier. It starts as medium true and low
// false, and a failed medium load turns the pair to false and true.
bool AdsManager::FirstBanner_Medium_Ecpm = true;
bool AdsManager::FirstBanner_Low_Ecpm = false;
bool AdsManager::SecondBanner_Medium_Ecpm = true;
bool AdsManager::SecondBanner_Low_Ecpm = false;
bool AdsManager::Big_Banner_ME = true;
bool AdsManager::Big_Banner_LE = false;
// These two say whether the format is still in service. A failed load turns the flag off, and in
// this file only ResetRunState() turns it on again.
bool AdsManager::Interstitial_HighEcpm = true;
bool AdsManager::RewardVideo_High_Ecpm = true;
Delegate_Reward AdsManager::NotifyReward;
SmallFirstBannerLow AdsManager::First_Small_Banner_Low_Ecpm;
SmallBannr2ndLowEcmp AdsManager::Second_Small_banner_Low_Ecpm;
MediumBannerLowECPM AdsManager::MediumbannerLowEcpm;
bool AdsManager::Logs = false;

// sdkPosition() converts by number, so these numbers must also agree with engine::AdPosition:
// TopLeft has to be 2 on both sides.
RESCUE_ENUM(AdPosition, "AdPosition",
            {{"Top", 0},
             {"Bottom", 1},
             {"TopLeft", 2},
             {"TopRight", 3},
             {"BottomLeft", 4},
             {"BottomRight", 5},
             {"Center", 6}});
RESCUE_ENUM(AdsStatus, "AdsStatus", {{"NotLoaded", 0}, {"Loading", 1}, {"Loaded", 2}, {"NoInventory", 3}});
RESCUE_ENUM(engine::ScreenOrientation, "ScreenOrientation",
            {{"Portrait", 0}, {"LandscapeLeft", 1}, {"LandscapeRight", 2}, {"AutoRotation", 3}});

RESCUE_CLASS(AdsManager) {
  RESCUE_FIELD(banner1);
  RESCUE_FIELD(banner2);
  RESCUE_FIELD(App_Orientation);
  RESCUE_FIELD(Test_Ads);
  RESCUE_FIELD(Fake_load);
  RESCUE_FIELD(isAdmobInitialized);
  RESCUE_FIELD(rewardedInterstitialHighECPMLoaded);
  RESCUE_FIELD(isShowingAd);
  RESCUE_FIELD(a);
  RESCUE_STATIC(Instance);
  RESCUE_STATIC(isSmallBannerLoadedFirst);
  RESCUE_STATIC(isSmallBannerLoadedSecond);
  RESCUE_STATIC(isMediumBannerLoaded);
  RESCUE_STATIC(smallBannerStatus);
  RESCUE_STATIC(small2ndBannerStatus);
  RESCUE_STATIC(mediumBannerStatus);
  RESCUE_STATIC(iAdStatus);
  RESCUE_STATIC(rAdStatus);
  RESCUE_STATIC(riAdStatus);
  RESCUE_STATIC(FirstBanner_Medium_Ecpm);
  RESCUE_STATIC(FirstBanner_Low_Ecpm);
  RESCUE_STATIC(SecondBanner_Medium_Ecpm);
  RESCUE_STATIC(SecondBanner_Low_Ecpm);
  RESCUE_STATIC(Big_Banner_ME);
  RESCUE_STATIC(Big_Banner_LE);
  RESCUE_STATIC(Interstitial_HighEcpm);
  RESCUE_STATIC(RewardVideo_High_Ecpm);
  RESCUE_STATIC(Logs);
  // A delegate has no plain value to expose, so the property tells only whether one is set.
  c.staticProperty("NotifyReward", [] { return static_cast<bool>(AdsManager::NotifyReward); });
  // The count shows whether a loader is waiting for a failed medium tier. Loading the medium tier
  // subscribes it, and a medium success takes it off again.
  c.staticProperty("First_Small_Banner_Low_Ecpm",
                   [] { return AdsManager::First_Small_Banner_Low_Ecpm.count(); });
  c.staticProperty("Second_Small_banner_Low_Ecpm",
                   [] { return AdsManager::Second_Small_banner_Low_Ecpm.count(); });
  c.staticProperty("MediumbannerLowEcpm", [] { return AdsManager::MediumbannerLowEcpm.count(); });
  RESCUE_PROPERTY(IsAppopenAdAvailable);
  // Admob_Init, LoadInterAd and LoadAppOpenAd are also passed to invoke() as strings, in start()
  // and through the loaderName of a slot, so a rename must change those strings too.
  RESCUE_METHOD(Admob_Init);
  RESCUE_METHOD(LoadInterAd);
  RESCUE_METHOD(LoadAppOpenAd);
  RESCUE_METHOD(SetAdsStatus);
  RESCUE_METHOD(Show_BannerAd1);
  RESCUE_METHOD(Show_BannerAd2);
  RESCUE_METHOD(Hide_BannerAd1);
  RESCUE_METHOD(Hide_BannerAd_Medium);
  RESCUE_METHOD(ShowAppOpenAd);
}

namespace {

// Goes through the number, not the name. A position added to one enum needs the same number in the
// other.
engine::AdPosition sdkPosition(AdPosition p) { return static_cast<engine::AdPosition>(static_cast<int>(p)); }

// Every scene request is traced under its own name, beside the SDK's steps, so a run shows what was asked.
void traceRequest(const char* name, engine::AdFormat format, const std::string& unit,
                  std::optional<AdPosition> position = std::nullopt) {
  // With no position the trace gets an empty text, as when the medium banner is hidden.
  engine::AdNetwork::trace(name, format, unit,
                           position ? engine::adPositionName(sdkPosition(*position)) : "");
}

// A log pattern with its "{}" replaced by the detail.
std::string withDetail(std::string_view pattern, const std::string& detail) {
  std::string line(pattern);
  // Only the first "{}" is replaced, and a pattern without one comes back unchanged. "Failed to
  // load the ad. (reason: {})" with "no ad" becomes "Failed to load the ad. (reason: no ad)".
  if (auto at = line.find("{}"); at != std::string::npos) line.replace(at, 2, detail);
  return line;
}

// The network's published test units: one banner unit serves every banner field.
AD_IDs testIds() {
  using engine::AdNetwork;
  AD_IDs ids;
  ids.AdmobAppID = AdNetwork::kTestAppId;
  ids.Intersitial = AdNetwork::kTestInterstitial;
  ids.Rewarded_Ad = AdNetwork::kTestRewarded;
  ids.Interstitial_Rewarded_Ad = AdNetwork::kTestRewardedInterstitial;
  ids.AppOpen_Ad = AdNetwork::kTestAppOpen;
  // Walks pointers to the fields so that both tiers of the three banner slots receive the same
  // unit. A banner field added to AD_IDs must be listed here as well.
  for (std::string* banner : {&ids.Banner_1_ME, &ids.Banner_1_LE, &ids.Banner_2_ME, &ids.Banner_2_LE,
                              &ids.Big_Banner_ME, &ids.Big_Banner_LE})
    *banner = AdNetwork::kTestBanner;
  return ids;
}

// The production identifiers of the content configuration ("adUnit.<field>").
AD_IDs configuredIds() {
  // The field name is part of the key: "Banner_1_ME" is looked up as "adUnit.Banner_1_ME". The
  // spelling must match the configuration, "Intersitial" included.
  auto read = [](const char* field) {
    return engine::Application::configString(std::string("adUnit.") + field);
  };
  AD_IDs ids;
  ids.AdmobAppID = read("AdmobAppID");
  ids.Intersitial = read("Intersitial");
  ids.Rewarded_Ad = read("Rewarded_Ad");
  ids.Interstitial_Rewarded_Ad = read("Interstitial_Rewarded_Ad");
  ids.AppOpen_Ad = read("AppOpen_Ad");
  ids.Banner_1_ME = read("Banner_1_ME");
  ids.Banner_1_LE = read("Banner_1_LE");
  ids.Banner_2_ME = read("Banner_2_ME");
  ids.Banner_2_LE = read("Banner_2_LE");
  ids.Big_Banner_ME = read("Big_Banner_ME");
  ids.Big_Banner_LE = read("Big_Banner_LE");
  return ids;
}

}  // namespace

// A banner slot's two tiers: the medium-eCPM one it starts with and the low-eCPM one it falls back to.
struct AdsManager::BannerTier {
  // The view and the unit are member pointers, applied later to the manager and its ADMOB_ID,
  // while inForce points straight at a static flag. The row can therefore stay constant and hold
  // no state of its own.
  BannerPtr AdsManager::*view;
  std::string AD_IDs::*unit;
  bool* inForce;
  // Analytics: only the medium banner reports.
  std::optional<AdEvents> load = {}, show = {}, loaded = {}, noInventory = {}, displayed = {};
};

// Handlers keep references to a slot and its tiers, and the code tells the medium tier from the
// low one by address. Rows must therefore live as long as the program and be passed by reference,
// since a copied tier would no longer compare equal to slot.medium.
struct AdsManager::BannerSlot {
  BannerTier medium, low;
  engine::AdFormat size;
  AdPosition AdsManager::*position;  // where views are created; none: bottom-left
  bool* loaded;
  AdsStatus* status;
  // The status after a failure in either tier: the small banners take NoInventory, the medium
  // banner goes back to NotLoaded.
  AdsStatus failedStatus;
  Notification<AdsManager>* fallback;  // runs `loader` again once the medium tier failed
  void (AdsManager::*loader)();
  bool bindsQueued = false;           // handlers bound in the next frame update, not before the load
  const char* loadingLog = nullptr;   // at each load request
  const char* failureLog = nullptr;   // when the medium tier fails, before the error text
  bool hiddenUntilShown = false;      // hidden right after its load request
  bool watchesFullScreen = false;     // handlers for the view's full-screen content too
  bool lowLoadEndsFallback = false;   // a low-tier load unsubscribes the loader as a medium one does
  bool showHidesFirst = false;        // a show hides both views first ...
  bool showLoadsWithoutTier = false;  // ... and requests a view when no tier is in force
};

// First small banner. Its handlers are attached one frame update after the request, and it is the
// slot that logs both the request and a medium failure. constinit has the row built at compile
// time, so it is ready before any code runs.
constinit const AdsManager::BannerSlot AdsManager::kBanner1{
    .medium = {.view = &AdsManager::SmallBanner_L_Medium_Ecpm,
               .unit = &AD_IDs::Banner_1_ME,
               .inForce = &FirstBanner_Medium_Ecpm},
    .low = {.view = &AdsManager::SmallBanner_L_Low_ECPM,
            .unit = &AD_IDs::Banner_1_LE,
            .inForce = &FirstBanner_Low_Ecpm},
    .size = engine::AdFormat::Banner,
    .position = &AdsManager::banner1,
    .loaded = &isSmallBannerLoadedFirst,
    .status = &smallBannerStatus,
    .failedStatus = AdsStatus::NoInventory,
    .fallback = &First_Small_Banner_Low_Ecpm,
    .loader = &AdsManager::Load_Banner1,
    .bindsQueued = true,
    .loadingLog = "Loading banner ad.",
    .failureLog = "Banner view failed to load an ad with error : ",
    .showHidesFirst = true,
    .showLoadsWithoutTier = true};

// Second small banner. It differs from the first in binding its handlers at once, in writing no
// logs, and in ending its fallback subscription on a low-tier load too.
constinit const AdsManager::BannerSlot AdsManager::kBanner2{
    .medium = {.view = &AdsManager::SmallBanner_R_Medium_Ecpm,
               .unit = &AD_IDs::Banner_2_ME,
               .inForce = &SecondBanner_Medium_Ecpm},
    .low = {.view = &AdsManager::SmallBanner_R_Low_ECPM,
            .unit = &AD_IDs::Banner_2_LE,
            .inForce = &SecondBanner_Low_Ecpm},
    .size = engine::AdFormat::Banner,
    .position = &AdsManager::banner2,
    .loaded = &isSmallBannerLoadedSecond,
    .status = &small2ndBannerStatus,
    .failedStatus = AdsStatus::NoInventory,
    .fallback = &Second_Small_banner_Low_Ecpm,
    .loader = &AdsManager::Load_Banner2,
    .lowLoadEndsFallback = true,
    .showHidesFirst = true,
    .showLoadsWithoutTier = true};

// Medium rectangle. It has no stored position: the view is created at the bottom left and moved by
// the position given to each show. It is requested ahead of time and kept hidden until then.
constinit const AdsManager::BannerSlot AdsManager::kMediumBanner{
    .medium = {.view = &AdsManager::MediumBannerMediumEcpm,
               .unit = &AD_IDs::Big_Banner_ME,
               .inForce = &Big_Banner_ME,
               .load = AdEvents::MediumBanner_Load_MediumEcpm,
               .show = AdEvents::MediumBanner_Show_MediumEcpm,
               .loaded = AdEvents::MediumBanner_Loaded_MediumEcpm,
               .noInventory = AdEvents::MediumBanner_NoInventory_MediumEcpm,
               .displayed = AdEvents::MediumBanner_Displayed_MediumEcpm},
    .low = {.view = &AdsManager::MediumBannerLowEcpm,
            .unit = &AD_IDs::Big_Banner_LE,
            .inForce = &Big_Banner_LE,
            .load = AdEvents::MediumBanner_Load_LowEcpm,
            .show = AdEvents::MediumBanner_Show_LowEcpm,
            .loaded = AdEvents::MediumBanner_Loaded_LowEcpm,
            .noInventory = AdEvents::MediumBanner_NoInventory_LowEcpm,
            .displayed = AdEvents::MediumBanner_Displayed_LowEcpm},
    .size = engine::AdFormat::MediumRectangle,
    .position = nullptr,
    .loaded = &isMediumBannerLoaded,
    .status = &mediumBannerStatus,
    .failedStatus = AdsStatus::NotLoaded,
    .fallback = &MediumbannerLowEcpm,
    .loader = &AdsManager::Load_M_Banner,
    .bindsQueued = true,
    .hiddenUntilShown = true,
    .watchesFullScreen = true};

// What a full-screen ad leaves behind when it closes.
enum class OnClose { DestroyAd, DropAd, ClearLoadedFlag };
// Which step calls the stored reward step: none, the SDK's earned reward, or the close.
enum class Pays { Never, OnReward, OnClose };

// A null pointer or an empty event in a row switches that part of the flow off, so a slot states
// only what it uses. loadFailedLog has no default and must be given, because a failed load formats
// it without a null check.
struct AdsManager::FullScreenSlot {
  engine::AdFormat format;
  std::string AD_IDs::*unit;
  AdPtr AdsManager::*ad;
  bool (AdsManager::*ready)() const;
  void (AdsManager::*loader)();
  // Must name the same method as loader, since reload() picks one or the other by reloadAfter.
  const char* loaderName;  // for a reload that waits
  double reloadAfter = 0;  // seconds of game time from a close to the next request; 0: at once
  AdsStatus* status = nullptr;
  bool* inService = nullptr;               // off after a failed load: nothing more is requested or shown
  bool reportsEveryFailure = false;        // a failed load reports even once out of service
  // When this is set, a successful load leaves the status at Loading, and opening or closing the
  // ad brings it back to NotLoaded.
  bool AdsManager::*loadedFlag = nullptr;  // marks the loaded ad in place of the status
  bool AdsManager::*showing = nullptr;     // set while its ad is on screen; no second show meanwhile
  bool honoursAdsOff = false;              // loads and shows only while ads are on (and, to show, started)
  bool queuedRequest = true;
  bool bindsAfterLoad = true;  // else before each show
  OnClose onClose = OnClose::DropAd;
  bool reloadsAfterShowFailure = false;
  Pays pays = Pays::Never;
  std::optional<AdEvents> load = {}, loaded = {}, noInventory = {}, showCall = {}, willDisplay = {},
                          displayed = {}, closed = {}, showFailed = {}, reward = {};
  // Log patterns; "{}" stands for the error or response text.
  const char* loadFailedLog;
  const char* loadedLog = nullptr;
  const char* openedLogs[2] = {};
  const char* closedLog = nullptr;
  // Without it onFullScreenFailed() is not bound, which is why that method may format the pattern
  // without a null check.
  const char* showFailedLog = nullptr;  // none: no failed-to-open handler is bound
  bool showFailedByMessage = false;     // the error's message alone, not its full text
};

// Interstitial. It is requested again three seconds after a close, and only while ads are on. The
// closed ad is destroyed but the member keeps its pointer, so InterAdReady() has to ask
// canShowAd() and not just test for null.
constinit const AdsManager::FullScreenSlot AdsManager::kInterstitial{
    .format = engine::AdFormat::Interstitial,
    .unit = &AD_IDs::Intersitial,
    .ad = &AdsManager::Interstitial_High_Ecpm,
    .ready = &AdsManager::InterAdReady,
    .loader = &AdsManager::LoadInterAd,
    .loaderName = "LoadInterAd",
    .reloadAfter = 3.0,
    .status = &iAdStatus,
    .inService = &Interstitial_HighEcpm,
    .reportsEveryFailure = true,
    .honoursAdsOff = true,
    .onClose = OnClose::DestroyAd,
    .load = AdEvents::LoadInterstitial_High_Ecpm,
    .loaded = AdEvents::Interstitial_Loaded_High_Ecpm,
    .noInventory = AdEvents::Interstitial_NoInventory_High_Ecpm,
    .willDisplay = AdEvents::Interstitial_WillDisplay_High_Ecpm,
    .displayed = AdEvents::Interstitial_Displayed_High_Ecpm,
    .closed = AdEvents::Interstitial_Closed_High_Ecpm,
    .loadFailedLog = "interstitial ad failed to load an ad with error : {}",
    .loadedLog = "Interstitial ad loaded with response : {}"};

// Rewarded ad. It does not honour the ads-off setting, so it still loads and shows after ads were
// removed. Closing drops the ad and requests the next one at once.
constinit const AdsManager::FullScreenSlot AdsManager::kRewarded{
    .format = engine::AdFormat::Rewarded,
    .unit = &AD_IDs::Rewarded_Ad,
    .ad = &AdsManager::rewardBasedVideo,
    .ready = &AdsManager::IsRewardedAdReady,
    .loader = &AdsManager::LoadRewarded_Ad,
    .loaderName = "LoadRewarded_Ad",
    .status = &rAdStatus,
    .inService = &RewardVideo_High_Ecpm,
    .pays = Pays::OnReward,
    .load = AdEvents::LoadRewarded_Ad_High_Ecpm,
    .loaded = AdEvents::Rewarded_Ad_Loaded_High_Ecpm,
    .noInventory = AdEvents::Rewarded_Ad_NoInventory_High_Ecpm,
    .showCall = AdEvents::ShowRewarded_Ad_High_Ecpm,
    .willDisplay = AdEvents::Rewarded_Ad_WillDisplay_High_Ecpm,
    .displayed = AdEvents::Rewarded_Ad_Displayed_High_Ecpm,
    .closed = AdEvents::Rewarded_Ad_Closed_High_Ecpm,
    .showFailed = AdEvents::RewardedInterstitialNoInventory_H_ECPM,
    .reward = AdEvents::RewardedInterstitialAdReward_H_ECPM,
    .loadFailedLog = "Rewarded ad failed to load an ad with error : {}",
    .loadedLog = "Rewarded ad loaded with response : {}",
    .openedLogs = {"Rewarded ad full screen content opened."},
    .closedLog = "Rewarded ad full screen content closed.",
    .showFailedLog = "Rewarded ad failed to open full screen content with error : {}"};

// Rewarded interstitial. It has no in-service flag, so a failed load does not bar later requests.
// Readiness is the pointer together with the loaded flag, and closing clears only the flag. The
// earned reward is just reported, and the stored delegate runs at the close.
constinit const AdsManager::FullScreenSlot AdsManager::kRewardedInterstitial{
    .format = engine::AdFormat::RewardedInterstitial,
    .unit = &AD_IDs::Interstitial_Rewarded_Ad,
    .ad = &AdsManager::rewardedInterstitialAd,
    .ready = &AdsManager::IsRewardedInterstitialAdReady,
    .loader = &AdsManager::LoadRewardedInterstitial,
    .loaderName = "LoadRewardedInterstitial",
    .status = &riAdStatus,
    .loadedFlag = &AdsManager::rewardedInterstitialHighECPMLoaded,
    .onClose = OnClose::ClearLoadedFlag,
    .pays = Pays::OnClose,
    .load = AdEvents::LoadRewardedInterstitialAd_H_ECPM,
    .noInventory = AdEvents::RewardedInterstitialNoInventory_H_ECPM,
    .showCall = AdEvents::ShowRewardedInterstitialAd_H_ECPM,
    .displayed = AdEvents::RewardedInterstitialAdDisplayed_H_ECPM,
    .closed = AdEvents::RewardedInterstitialAdClosed_H_ECPM,
    .reward = AdEvents::RewardedInterstitialAdReward_H_ECPM,
    .loadFailedLog = "rewarded interstitial ad failed to load an ad with error : {}",
    .loadedLog = "Rewarded interstitial ad loaded with response : {}",
    .openedLogs = {"Rewarded interstitial ad full screen content opened."},
    .closedLog = "Rewarded interstitial ad full screen content closed.",
    .showFailedLog = "Rewarded interstitial ad failed to open full screen content with error : {}"};

// App-open ad. It has neither status nor in-service flag: holding a pointer is what counts as
// ready, so the pointer has to be dropped after a close or a failed show before another load can
// go through.
constinit const AdsManager::FullScreenSlot AdsManager::kAppOpen{
    .format = engine::AdFormat::AppOpen,
    .unit = &AD_IDs::AppOpen_Ad,
    .ad = &AdsManager::appOpenAd,
    .ready = &AdsManager::IsAppopenAdAvailable,
    .loader = &AdsManager::LoadAppOpenAd,
    .loaderName = "LoadAppOpenAd",
    .reloadAfter = 2.0,
    .showing = &AdsManager::isShowingAd,
    .honoursAdsOff = true,
    .queuedRequest = false,
    .bindsAfterLoad = false,
    .reloadsAfterShowFailure = true,
    .loadFailedLog = "Failed to load the ad. (reason: {})",
    .openedLogs = {"Displayed app open ad", "App open ad full screen content opened."},
    .closedLog = "Closed app open ad",
    .showFailedLog = "Failed to present the ad (reason: {})",
    .showFailedByMessage = true};

void AdsManager::awake() {
  engine::Application::keepScreenAwake();
  if (!Instance) {
    Instance = this;
  } else if (Instance != this) {
    gameObject().destroy();  // a later copy: gone before its scene start
  }
  // The identifiers and the first requests belong to the run, so the manager must survive a change
  // of scene.
  gameObject().dontDestroyOnLoad();
  Ad_Ids = configuredIds();
  Logging::Log(std::string("isTest  ") + (Test_Ads ? "True" : "False"));
  // Ad_Ids keeps the production identifiers in either mode, and ADMOB_ID is the set the requests
  // use. Code that needs a unit must read ADMOB_ID, or test mode would be bypassed.
  ADMOB_ID = Test_Ads ? testIds() : Ad_Ids;
  if (Instance == this) AdsManagerProbe::install(*this);
}

// Initialization waits one second after the scene start. Full-screen loads return early until it
// has completed.
void AdsManager::start() { invoke("Admob_Init", 1.0); }

// The manager lives for the run; should it go all the same (tests, the end of the run), no fallback
// notification may call it any more.
void AdsManager::onDestroy() {
  for (const BannerSlot* slot : {&kBanner1, &kBanner2, &kMediumBanner}) slot->fallback->unsubscribeAll(this);
  *m_alive = false;
  // The old flag is set to false before it is replaced, so a callback that still holds it sees
  // that the manager has gone. Replacing it alone would leave the old one at true.
  m_alive = std::make_shared<bool>(false);
  AdsManagerProbe::uninstall(*this);
}

// Puts a step off to the SDK's next update, wrapped in the same liveness check as the event
// handlers, since the manager may be destroyed in between.
void AdsManager::queued(std::function<void()> step) {
  engine::AdsSdk::runInNextUpdate(whileAlive(std::move(step)));
}

void AdsManager::report(AdEvents event) { Firebase_Events::LogSender(event); }

// Lets the shared flow report whatever event a row names, and do nothing where the row leaves it
// empty. Dereferencing selects the plain overload, so this does not call itself.
void AdsManager::report(std::optional<AdEvents> event) {
  if (event) report(*event);
}

bool AdsManager::reachable() const {
  return engine::Application::reachability() != engine::Reachability::NotReachable;
}

void AdsManager::Admob_Init() {
  report(AdEvents::Initializing);
  // A game for young children: every request asks for ads fit for them.
  engine::MobileAds::setRequestConfiguration(
      {.tagForChildDirectedTreatment = true, .tagForUnderAgeOfConsent = true});
  // The request configuration is set before this call because the first ads are requested from the
  // completion callback. Set later, those requests could go out without the child tags.
  engine::MobileAds::initialize(whileAlive([this](const auto& status) { OnInitializationComplete(status); }));
}

void AdsManager::OnInitializationComplete(const engine::InitializationStatus& status) {
  // Handles the adapters one by one. With two ready and one not, Initialized is reported twice and
  // one line is logged, and only the ready ones can start the loading.
  for (const auto& [className, adapter] : status) {
    if (adapter.initializationState == engine::AdapterStatus::State::NotReady) {
      Logging::Log("IPS -> Adapter: " + adapter.description + " not ready.Name=" + className);
    } else {
      report(AdEvents::Initialized);
      MediationAdapterConsent(className);
    }
  }
}

// Matches part of the class name, so a longer name that contains "MobileAds" starts the loading. A
// ready adapter with neither text in its name starts nothing.
void AdsManager::MediationAdapterConsent(const std::string& AdapterClassname) {
  if (AdapterClassname.find("ExampleClass") != std::string::npos) startUpLoading();
  if (AdapterClassname.find("MobileAds") != std::string::npos) startUpLoading();
}

void AdsManager::startUpLoading() {
  // Must come before the loads: loadFullScreen() returns at once while this is false, and the
  // first full-screen requests would be lost.
  isAdmobInitialized = true;
  LoadAppOpenAd();
  Load_Banner1();
  Load_Banner2();
  Load_M_Banner();
  LoadInterAd();
  LoadRewardedInterstitial();
  LoadRewarded_Ad();
  // From here on a return to the foreground tries to show the app-open ad that was requested
  // above.
  engine::AppStateEventNotifier::subscribe(whileAlive([this](engine::AppState s) { OnAppStateChanged(s); }));
}

// Only the exact text "true" turns ads off. Any other stored value counts as ads on.
bool AdsManager::GetAdsStatus() const { return engine::SavedPrefs::getString("RemoveAds") != "true"; }

// Just stores the choice. Loads and shows read it afresh on each call, so it takes effect at the
// next one, and nothing in this file sets it back.
void AdsManager::SetAdsStatus() { engine::SavedPrefs::setString("RemoveAds", "true"); }

// Resets the static state through the rows, so a new slot must be added to these lists. Members of
// a manager object, such as isShowingAd, are not touched.
void AdsManager::ResetRunState() {
  Instance = nullptr;
  for (const BannerSlot* slot : {&kBanner1, &kBanner2, &kMediumBanner}) {
    *slot->loaded = false;
    *slot->status = AdsStatus::NotLoaded;
    *slot->medium.inForce = true;
    *slot->low.inForce = false;
    slot->fallback->clear();
  }
  for (const FullScreenSlot* slot : {&kInterstitial, &kRewarded, &kRewardedInterstitial, &kAppOpen}) {
    // The checks are needed because the app-open row has no status, and neither it nor the
    // rewarded interstitial has an in-service flag.
    if (slot->status) *slot->status = AdsStatus::NotLoaded;
    if (slot->inService) *slot->inService = true;
  }
  NotifyReward = nullptr;
  Logs = false;
}

void AdsManager::Show_BannerAd1() {
  // The trace carries the medium unit whichever tier is in force, so it tells what the scene asked
  // for and not which view answered.
  traceRequest("Show_BannerAd1", engine::AdFormat::Banner, ADMOB_ID.Banner_1_ME, banner1);
  Show_Banner1();
}
void AdsManager::Hide_BannerAd1() {
  traceRequest("Hide_BannerAd1", engine::AdFormat::Banner, ADMOB_ID.Banner_1_ME, banner1);
  Hide_Banner1();
}
void AdsManager::Show_BannerAd2() {
  traceRequest("Show_BannerAd2", engine::AdFormat::Banner, ADMOB_ID.Banner_2_ME, banner2);
  Show_Banner2();
}
void AdsManager::Hide_BannerAd2() {
  traceRequest("Hide_BannerAd2", engine::AdFormat::Banner, ADMOB_ID.Banner_2_ME, banner2);
  Hide_Banner2();
}
void AdsManager::Show_BannerAd_Medium(AdPosition ad_pos) {
  traceRequest("Show_BannerAd_Medium", engine::AdFormat::MediumRectangle, ADMOB_ID.Big_Banner_ME, ad_pos);
  ShowMediumBanner(ad_pos);
}
void AdsManager::Hide_BannerAd_Medium() {
  traceRequest("Hide_BannerAd_Medium", engine::AdFormat::MediumRectangle, ADMOB_ID.Big_Banner_ME);
  HideMediumBannerEvent();
}

void AdsManager::ShowInterstitialAd() {
  traceRequest("ShowInterstitialAd", engine::AdFormat::Interstitial, ADMOB_ID.Intersitial);
  InterAd_Show();
}

// Does not show the ad itself. If one is ready, the loading screen takes over together with the
// callback; otherwise the callback runs at once, so the caller's flow goes on without an ad.
void AdsManager::Show_Ad_Inter(LoadingComplete onDone, bool fakeLoading) {
  traceRequest("Show_Ad_Inter", engine::AdFormat::Interstitial, ADMOB_ID.Intersitial);
  if (GetAdsStatus() && reachable() && InterAdReady() && Fake_load) {
    // Both fields are filled before the screen is opened, so that it starts with this request's
    // values and not with those of an earlier one.
    Fake_load->IsFakeLoading = fakeLoading;
    Fake_load->Notify = std::move(onDone);
    Fake_load->OpenFake_Loading();
    return;
  }
  // Reached only when the callback was not moved away above, so it runs here or is handed over,
  // not both.
  if (onDone) onDone();
}

// Alternates between the two rewarded formats. With a at 0 the rewarded ad is asked for and a
// becomes 1; the next call asks for the rewarded interstitial and sets it back to 0. The turn
// passes even if no ad was ready. The trace comes first because it reads a before the change.
void AdsManager::Show_Ad_Reward(Delegate_Reward _delegate) {
  traceRequest("Show_Ad_Reward", a == 1 ? engine::AdFormat::RewardedInterstitial : engine::AdFormat::Rewarded,
               a == 1 ? ADMOB_ID.Interstitial_Rewarded_Ad : ADMOB_ID.Rewarded_Ad);
  if (a == 1) {
    ShowRewardedInterstitialAd(std::move(_delegate));
    a = 0;
  } else if (a == 0) {
    ShowRewardedAd(std::move(_delegate));
    a = 1;
  }
}

// The banner slots: one flow, configured by the slot's row.

void AdsManager::Load_Banner1() { loadBanner(kBanner1); }
// The loaders take no argument so that a slot row can point to them and the fallback notification
// can call them.
void AdsManager::Load_Banner2() { loadBanner(kBanner2); }
void AdsManager::Load_M_Banner() { loadBanner(kMediumBanner); }
void AdsManager::BindSmallBannerFirstMediumEcpm() { bindBanner(kBanner1, kBanner1.medium); }
void AdsManager::BindSmallBannerFirst() { bindBanner(kBanner1, kBanner1.low); }
void AdsManager::BindSmallBannerSecondMediumEcpm() { bindBanner(kBanner2, kBanner2.medium); }
void AdsManager::BindSmallBannerSecondEcpm() { bindBanner(kBanner2, kBanner2.low); }
void AdsManager::BindMediumBannerEvents_M_Ecpm() { bindBanner(kMediumBanner, kMediumBanner.medium); }
void AdsManager::BindMediumBannerEvents_L_Ecpm() { bindBanner(kMediumBanner, kMediumBanner.low); }
void AdsManager::ShowBanner() { Show_Banner1(); }
void AdsManager::Show_Banner1() { showBanner(kBanner1, banner1); }
void AdsManager::Show_Banner2() { showBanner(kBanner2, banner2); }
// The small banners take their place from a field of the manager; here the caller passes it with
// each show.
void AdsManager::ShowMediumBanner(AdPosition pos) { showBanner(kMediumBanner, pos); }
void AdsManager::Hide_Banner1() { hideBanner(kBanner1); }
void AdsManager::Hide_Banner2() { hideBanner(kBanner2); }
void AdsManager::HideMediumBannerEvent() { hideBanner(kMediumBanner); }
void AdsManager::Destroy_Banner1() { destroyBanner(kBanner1); }
void AdsManager::Destroy_Banner2() { destroyBanner(kBanner2); }
void AdsManager::DestroyMediumBanner() { destroyBanner(kMediumBanner); }
// Reads the flag that the load events keep, not the view, so it can be asked before a view exists.
bool AdsManager::IsBanner_1Ready() const { return isSmallBannerLoadedFirst; }
bool AdsManager::IsBanner_2Ready() const { return isSmallBannerLoadedSecond; }
bool AdsManager::IsBanner_MReady() const { return isMediumBannerLoaded; }

// At most one tier is in force, and none only if the run state was written by hand.
const AdsManager::BannerTier* AdsManager::tierInForce(const BannerSlot& slot) {
  // The medium tier is tested first, so it would win if both flags were set.
  if (*slot.medium.inForce) return &slot.medium;
  if (*slot.low.inForce) return &slot.low;
  return nullptr;
}

// Requests a view for the tier in force. It runs at start-up, and again through the fallback
// notification after a medium failure, when the same code finds the low tier in force.
void AdsManager::loadBanner(const BannerSlot& slot) {
  if (!GetAdsStatus()) return;
  // A loaded slot keeps its view. The fallback passes this line only because the failure handler
  // has cleared the flag and set a status other than Loading.
  if (*slot.loaded || *slot.status == AdsStatus::Loading) return;
  if (!reachable()) return;
  const BannerTier* tier = tierInForce(slot);
  if (!tier) return;
  // Subscribed before the request goes out, so that a failure finds the loader waiting. The low
  // tier has nothing to fall back to and does not subscribe.
  if (tier == &slot.medium) slot.fallback->subscribe(this, slot.loader);
  report(tier->load);
  BannerPtr& view = this->*tier->view;
  // The position given here is only the starting place, as showBanner() sets it again at each
  // show.
  view = engine::BannerView::create(
      ADMOB_ID.*tier->unit, slot.size,
      slot.position ? sdkPosition(this->*slot.position) : engine::AdPosition::BottomLeft);
  bindBanner(slot, *tier);
  if (slot.loadingLog) Logging::Log(slot.loadingLog);
  view->loadAd(engine::AdRequest{});
  if (slot.hiddenUntilShown) view->hide();
}

void AdsManager::bindBanner(const BannerSlot& slot, const BannerTier& tier) {
  // Copies the view pointer now, because the binding may run an update later, when the member
  // could already point at another view.
  auto bind = [this, &slot, &tier, view = this->*tier.view] {
    if (!view) return;
    view->OnBannerAdLoaded.add(whileAlive([this, &slot, &tier] { onBannerLoaded(slot, tier); }));
    view->OnBannerAdLoadFailed.add(whileAlive(
        [this, &slot, &tier](const engine::AdError& error) { onBannerFailed(slot, tier, error); }));
    if (!slot.watchesFullScreen) return;
    view->OnAdFullScreenContentOpened.add(whileAlive([this, &slot, &tier] { onBannerOpened(slot, tier); }));
    // Past this point only the medium view continues, because the close handler just ends the
    // fallback subscription.
    if (&tier != &slot.medium) return;
    view->OnAdFullScreenContentClosed.add(whileAlive([this, &slot] {
      slot.fallback->unsubscribe(this, slot.loader);
      Logging::Log("Banner view full screen content closed.");
    }));
  };
  if (slot.bindsQueued)
    queued(bind);
  else
    bind();
}

void AdsManager::onBannerLoaded(const BannerSlot& slot, const BannerTier& tier) {
  // Ignores a late event from a tier that is no longer in force. If the medium view reported a
  // load after the slot had gone over to low, it would otherwise turn the tiers back.
  if (!*tier.inForce) return;
  bool medium = &tier == &slot.medium;
  *slot.status = AdsStatus::Loaded;
  report(tier.loaded);
  // A loaded medium tier needs no fallback. For a low-tier load the row decides whether the loader
  // is taken off as well.
  if (medium || slot.lowLoadEndsFallback) slot.fallback->unsubscribe(this, slot.loader);
  *slot.loaded = true;
  *slot.medium.inForce = medium;
  *slot.low.inForce = !medium;
}

// Moves a slot from medium to low. With medium in force, the flags go from true and false to false
// and true, and the loader is raised. If low fails too, the flags stay as they are and nothing is
// raised, so a later load request tries low again.
void AdsManager::onBannerFailed(const BannerSlot& slot, const BannerTier& tier,
                                const engine::AdError& error) {
  bool medium = &tier == &slot.medium;
  if (*tier.inForce) {
    *slot.status = slot.failedStatus;
    report(tier.noInventory);
    *slot.loaded = false;
    if (medium) {
      *slot.medium.inForce = false;
      *slot.low.inForce = true;
      // Must come after the flag changes: the loader picks the tier from them, and raised earlier
      // it would ask for the medium unit again.
      slot.fallback->raise();  // the loader again, now on the low tier
    }
  }
  // Stands outside the check above, so a medium failure is logged even when that tier is no longer
  // in force.
  if (medium && slot.failureLog) Logging::Log(slot.failureLog + error.text());
}

void AdsManager::onBannerOpened(const BannerSlot& slot, const BannerTier& tier) {
  bool medium = &tier == &slot.medium;
  if (*tier.inForce) {
    report(tier.displayed);
    if (medium) slot.fallback->unsubscribe(this, slot.loader);
  }
  if (medium) Logging::Log("Banner view full screen content opened.");
}

void AdsManager::showBanner(const BannerSlot& slot, AdPosition position) {
  // Happens before the ads-off check, so showing a small banner after ads were removed still takes
  // the old view off the screen.
  if (slot.showHidesFirst) hideBanner(slot);
  if (!GetAdsStatus() || !isAdmobInitialized) return;
  const BannerTier* tier = tierInForce(slot);
  if (!tier) {
    if (slot.showLoadsWithoutTier) (this->*slot.loader)();
    return;
  }
  const BannerPtr& view = this->*tier->view;
  // No view has been requested for this tier yet, so nothing is shown and no show event is
  // reported.
  if (!view) return;
  report(tier->show);
  view->hide();
  view->show();
  view->setPosition(sdkPosition(position));
}

void AdsManager::hideBanner(const BannerSlot& slot) {
  // Goes through both tiers, as a medium view that failed stays in its member beside the low one
  // that replaced it.
  for (const BannerTier* tier : {&slot.medium, &slot.low})
    if (const BannerPtr& view = this->*tier->view) view->hide();
}

void AdsManager::destroyBanner(const BannerSlot& slot) {
  for (const BannerTier* tier : {&slot.medium, &slot.low})
    if (const BannerPtr& view = this->*tier->view) view->destroy();
}

// The full-screen slots: one flow, configured by the slot's row.

void AdsManager::LoadInterAd() { loadFullScreen(kInterstitial); }
void AdsManager::BindIntersititialHighEcpmEvents() { bindFullScreen(kInterstitial, Interstitial_High_Ecpm); }
bool AdsManager::InterAdReady() const {
  // The null test comes first because there is no ad before the first successful load.
  return Interstitial_High_Ecpm && Interstitial_High_Ecpm->canShowAd();
}
void AdsManager::InterAd_Show() { showFullScreen(kInterstitial, nullptr); }
void AdsManager::LoadRewarded_Ad() { loadFullScreen(kRewarded); }
void AdsManager::BindRewardedEvents_H_Ecpm() { bindFullScreen(kRewarded, rewardBasedVideo); }
bool AdsManager::IsRewardedAdReady() const { return rewardBasedVideo && rewardBasedVideo->canShowAd(); }
void AdsManager::ShowRewardedAd(Delegate_Reward _delegate) {
  showFullScreen(kRewarded, std::move(_delegate));
}
void AdsManager::LoadRewardedInterstitial() { loadFullScreen(kRewardedInterstitial); }
void AdsManager::adLoadCallbackHighECPM() {
  queueFullScreenBinding(kRewardedInterstitial, rewardedInterstitialAd);
}
bool AdsManager::IsRewardedInterstitialAdReady() const {
  // Rests on the flag as well, because this slot's close clears the flag and keeps the pointer.
  return rewardedInterstitialAd && rewardedInterstitialHighECPMLoaded;
}
void AdsManager::ShowRewardedInterstitialAd(Delegate_Reward _delegate) {
  showFullScreen(kRewardedInterstitial, std::move(_delegate));
}
// Only reports the reward. The stored delegate of this format is called when the ad closes.
void AdsManager::userEarnedRewardCallback(const engine::Reward&) { onRewardEarned(kRewardedInterstitial); }
bool AdsManager::IsRewardAdReady() const { return IsRewardedAdReady() || IsRewardedInterstitialAdReady(); }
void AdsManager::LoadAppOpenAd() { loadFullScreen(kAppOpen); }
void AdsManager::AppOpenEventHandlers() { bindFullScreen(kAppOpen, appOpenAd); }
// The pointer alone decides, so a used ad must be dropped or it would still count as available.
bool AdsManager::IsAppopenAdAvailable() const { return appOpenAd != nullptr; }
void AdsManager::ShowAppOpenAd() { showFullScreen(kAppOpen, nullptr); }

void AdsManager::OnAppStateChanged(engine::AppState state) {
  // A foreground event that arrives while the app-open ad is on screen is turned away in
  // showFullScreen() by isShowingAd.
  if (state == engine::AppState::Foreground) ShowAppOpenAd();
}

// A slot without the flag is in service at all times.
bool AdsManager::inService(const FullScreenSlot& slot) { return !slot.inService || *slot.inService; }

// Checks whether a request makes sense before making it. An ad that is ready or marked as loading
// is kept, so callers such as startUpLoading() and reload() can call a loader without testing
// first.
void AdsManager::loadFullScreen(const FullScreenSlot& slot) {
  if (!isAdmobInitialized || (this->*slot.ready)()) return;
  if (slot.status && *slot.status == AdsStatus::Loading) return;
  if (slot.honoursAdsOff && !GetAdsStatus()) return;
  if (!reachable() || !inService(slot)) return;
  if (slot.queuedRequest)
    queued([this, &slot] { requestFullScreen(slot); });
  else
    requestFullScreen(slot);
}

void AdsManager::requestFullScreen(const FullScreenSlot& slot) {
  // Set before the SDK call, so that later load calls turn back and the result's own status is the
  // last one written.
  if (slot.status) *slot.status = AdsStatus::Loading;
  report(slot.load);
  auto done = whileAlive([this, &slot](const AdPtr& ad, const std::optional<engine::AdError>& error) {
    onFullScreenLoaded(slot, ad, error);
  });
  // App-open ads have a load call of their own because they also need the screen orientation.
  if (slot.format == engine::AdFormat::AppOpen)
    engine::FullScreenAd::loadAppOpen(ADMOB_ID.*slot.unit, App_Orientation, engine::AdRequest{}, done);
  else
    engine::FullScreenAd::load(slot.format, ADMOB_ID.*slot.unit, engine::AdRequest{}, done);
}

void AdsManager::onFullScreenLoaded(const FullScreenSlot& slot, const AdPtr& ad,
                                    const std::optional<engine::AdError>& error) {
  // A missing ad counts as a failure even without an error, and is then logged as "no ad".
  if (!ad || error) {
    Logging::Log(withDetail(slot.loadFailedLog, error ? error->text() : "no ad"));
    // A slot already out of service normally stops after the log line. The interstitial row asks
    // for the status and the event all the same.
    if (!slot.reportsEveryFailure && !inService(slot)) return;
    if (slot.status) *slot.status = AdsStatus::NoInventory;
    // One failed load takes the slot out for good in this run: loadFullScreen() and
    // showFullScreen() both test this flag. Nothing is retried from here.
    if (slot.inService) *slot.inService = false;
    report(slot.noInventory);
    return;
  }
  if (slot.loadedLog) Logging::Log(withDetail(slot.loadedLog, ad->responseInfo()));
  report(slot.loaded);
  this->*slot.ad = ad;
  if (slot.bindsAfterLoad) queueFullScreenBinding(slot, ad);
  // A slot with its own loaded flag keeps the status at Loading. That still holds off a second
  // request, and the status is freed when the ad opens or closes.
  if (slot.loadedFlag)
    this->*slot.loadedFlag = true;
  else if (slot.status)
    *slot.status = AdsStatus::Loaded;
}

void AdsManager::queueFullScreenBinding(const FullScreenSlot& slot, const AdPtr& ad) {
  // The ad is captured by value, so the handlers go to the ad that was loaded even if the member
  // has changed by the next update.
  queued([this, &slot, ad] { bindFullScreen(slot, ad); });
}

// Adds handlers and does not replace earlier ones, so an ad should pass through here once. The
// rows see to that by binding either after the load or just before the show.
void AdsManager::bindFullScreen(const FullScreenSlot& slot, const AdPtr& ad) {
  if (!ad) return;
  ad->OnAdFullScreenContentOpened.add(whileAlive([this, &slot] { onFullScreenOpened(slot); }));
  // The ad's own handler holds it weakly: an ad must not keep itself alive.
  ad->OnAdFullScreenContentClosed.add(whileAlive(
      [this, &slot, weak = std::weak_ptr<engine::FullScreenAd>(ad)] { onFullScreenClosed(slot, weak); }));
  if (slot.showFailedLog)
    ad->OnAdFullScreenContentFailed.add(
        whileAlive([this, &slot](const engine::AdError& error) { onFullScreenFailed(slot, error); }));
}

void AdsManager::onFullScreenOpened(const FullScreenSlot& slot) {
  if (inService(slot)) {
    // An opened ad is used up, so the slot no longer counts as loaded.
    if (slot.status) *slot.status = AdsStatus::NotLoaded;
    report(slot.displayed);
  }
  if (slot.showing) this->*slot.showing = true;
  for (const char* line : slot.openedLogs)
    if (line) Logging::Log(line);
}

// Clears the traces of the closed ad, reports, pays if the row says so, and asks for the next ad.
// The clearing must come before the reload, since the loader returns early while the slot looks
// ready or loading.
void AdsManager::onFullScreenClosed(const FullScreenSlot& slot,
                                    const std::weak_ptr<engine::FullScreenAd>& ad) {
  if (inService(slot)) {
    if (slot.status) *slot.status = AdsStatus::NotLoaded;
    switch (slot.onClose) {
      case OnClose::DestroyAd:
        // The weak pointer may be empty if the ad has already been released, and then there is
        // nothing to destroy.
        if (auto shown = ad.lock()) shown->destroy();
        break;
      case OnClose::DropAd:
        this->*slot.ad = nullptr;
        break;
      case OnClose::ClearLoadedFlag:
        // Without this the slot would still look ready, and the reload below would return without
        // a request.
        this->*slot.loadedFlag = false;
        break;
    }
    report(slot.closed);
    // Pays the rewarded interstitial. The delegate may be empty when the caller passed none, and
    // calling an empty one would be an error.
    if (slot.pays == Pays::OnClose && NotifyReward) NotifyReward();
    if (slot.showing) this->*slot.showing = false;
    reload(slot);
  }
  if (slot.closedLog) Logging::Log(slot.closedLog);
}

// Handles an ad that was loaded but could not open. Only a slot that asks for it is reloaded here,
// which in these rows is the app-open one.
void AdsManager::onFullScreenFailed(const FullScreenSlot& slot, const engine::AdError& error) {
  if (inService(slot)) {
    if (slot.status) *slot.status = AdsStatus::NotLoaded;
    report(slot.showFailed);
  }
  if (slot.reloadsAfterShowFailure) {
    // Dropped before the reload, since a pointer that is still set would make the loader take the
    // slot as ready and return.
    this->*slot.ad = nullptr;
    reload(slot);
  }
  Logging::Log(withDetail(slot.showFailedLog, slot.showFailedByMessage ? error.message : error.text()));
}

// A delay above zero goes through invoke() by name, and zero calls the loader directly. The
// interstitial waits 3 seconds, the app-open ad 2, and both rewarded formats ask again at once.
void AdsManager::reload(const FullScreenSlot& slot) {
  if (slot.reloadAfter > 0)
    invoke(slot.loaderName, slot.reloadAfter);
  else
    (this->*slot.loader)();
}

void AdsManager::showFullScreen(const FullScreenSlot& slot, Delegate_Reward reward) {
  if (slot.honoursAdsOff && (!GetAdsStatus() || !isAdmobInitialized)) return;
  // A slot out of service, or one whose ad is still on screen, returns before the reward delegate
  // is touched, so the running ad keeps its own.
  if (!inService(slot) || (slot.showing && this->*slot.showing)) return;
  // The delegate is stored and the call reported before readiness is tested, so both happen even
  // when no ad can be shown. Slots that pay nothing leave an earlier delegate alone.
  if (slot.pays != Pays::Never) {
    NotifyReward = std::move(reward);
    report(slot.showCall);
  }
  if (!(this->*slot.ready)()) return;
  report(slot.willDisplay);
  // Holds its own reference during the show, because a close or a failed show can clear the member
  // while the ad is still in use.
  AdPtr ad = this->*slot.ad;
  // The app-open ad was not bound after its load. Without this, its opening and closing would go
  // unnoticed and no new ad would be requested.
  if (!slot.bindsAfterLoad) bindFullScreen(slot, ad);
  if (slot.pays == Pays::Never)
    ad->show();
  else
    ad->show(whileAlive([this, &slot](const engine::Reward&) { onRewardEarned(slot); }));
}

// Reports the reward for both rewarded formats but pays only where the row says OnReward. For the
// rewarded interstitial onFullScreenClosed() makes the call, so one ad does not pay in both
// places.
void AdsManager::onRewardEarned(const FullScreenSlot& slot) {
  if (!inService(slot)) return;
  report(slot.reward);
  if (slot.pays == Pays::OnReward && NotifyReward) NotifyReward();
}
