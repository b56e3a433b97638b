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
bool AdsManager::FirstBanner_Medium_Ecpm = true;
bool AdsManager::FirstBanner_Low_Ecpm = false;
bool AdsManager::SecondBanner_Medium_Ecpm = true;
bool AdsManager::SecondBanner_Low_Ecpm = false;
bool AdsManager::Big_Banner_ME = true;
bool AdsManager::Big_Banner_LE = false;
bool AdsManager::Interstitial_HighEcpm = true;
bool AdsManager::RewardVideo_High_Ecpm = true;
Delegate_Reward AdsManager::NotifyReward;
SmallFirstBannerLow AdsManager::First_Small_Banner_Low_Ecpm;
SmallBannr2ndLowEcmp AdsManager::Second_Small_banner_Low_Ecpm;
MediumBannerLowECPM AdsManager::MediumbannerLowEcpm;
bool AdsManager::Logs = false;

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
  c.staticProperty("NotifyReward", [] { return static_cast<bool>(AdsManager::NotifyReward); });
  c.staticProperty("First_Small_Banner_Low_Ecpm",
                   [] { return AdsManager::First_Small_Banner_Low_Ecpm.count(); });
  c.staticProperty("Second_Small_banner_Low_Ecpm",
                   [] { return AdsManager::Second_Small_banner_Low_Ecpm.count(); });
  c.staticProperty("MediumbannerLowEcpm", [] { return AdsManager::MediumbannerLowEcpm.count(); });
  RESCUE_PROPERTY(IsAppopenAdAvailable);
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

engine::AdPosition sdkPosition(AdPosition p) { return static_cast<engine::AdPosition>(static_cast<int>(p)); }

// The network's published test units: one banner unit serves every banner field.
AD_IDs testIds() {
  using engine::AdNetwork;
  AD_IDs ids;
  ids.AdmobAppID = AdNetwork::kTestAppId;
  ids.Intersitial = AdNetwork::kTestInterstitial;
  ids.Rewarded_Ad = AdNetwork::kTestRewarded;
  ids.Interstitial_Rewarded_Ad = AdNetwork::kTestRewardedInterstitial;
  ids.AppOpen_Ad = AdNetwork::kTestAppOpen;
  for (std::string* banner : {&ids.Banner_1_ME, &ids.Banner_1_LE, &ids.Banner_2_ME, &ids.Banner_2_LE,
                              &ids.Big_Banner_ME, &ids.Big_Banner_LE})
    *banner = AdNetwork::kTestBanner;
  return ids;
}

// The production identifiers of the content configuration ("adUnit.<field>").
AD_IDs configuredIds() {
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

// ---- Core --------------------------------------------------------------------------------------

void AdsManager::awake() {
  engine::Application::keepScreenAwake();
  if (!Instance) {
    Instance = this;
  } else if (Instance != this) {
    gameObject().destroy();  // a later copy: gone before its scene start
  }
  gameObject().dontDestroyOnLoad();
  Ad_Ids = configuredIds();
  Logging::Log(std::string("isTest  ") + (Test_Ads ? "True" : "False"));
  ADMOB_ID = Test_Ads ? testIds() : Ad_Ids;
  if (Instance == this) AdsManagerProbe::install(*this);
}

void AdsManager::start() { invoke("Admob_Init", 1.0); }

// The manager lives for the run; should it go all the same (tests, the end of the run), no fallback
// notification may call it any more.
void AdsManager::onDestroy() {
  First_Small_Banner_Low_Ecpm.unsubscribeAll(this);
  Second_Small_banner_Low_Ecpm.unsubscribeAll(this);
  MediumbannerLowEcpm.unsubscribeAll(this);
  *m_alive = false;
  m_alive = std::make_shared<bool>(false);
  AdsManagerProbe::uninstall(*this);
}

std::function<void()> AdsManager::whileAlive(std::function<void()> step) {
  return [alive = std::weak_ptr<bool>(m_alive), step = std::move(step)] {
    if (auto a = alive.lock(); a && *a) step();
  };
}

void AdsManager::queued(void (AdsManager::*step)()) {
  engine::AdsSdk::runInNextUpdate(whileAlive([this, step] { (this->*step)(); }));
}

void AdsManager::report(AdEvents event) { Firebase_Events::LogSender(event); }

bool AdsManager::reachable() const {
  return engine::Application::reachability() != engine::Reachability::NotReachable;
}

void AdsManager::Admob_Init() {
  report(AdEvents::Initializing);
  // A game for young children: every request asks for ads fit for them.
  engine::MobileAds::setRequestConfiguration(
      {.tagForChildDirectedTreatment = true, .tagForUnderAgeOfConsent = true});
  engine::MobileAds::initialize([this, alive = std::weak_ptr<bool>(m_alive)](const auto& status) {
    if (auto a = alive.lock(); a && *a) OnInitializationComplete(status);
  });
}

void AdsManager::OnInitializationComplete(const engine::InitializationStatus& status) {
  for (const auto& [className, adapter] : status) {
    if (adapter.initializationState == engine::AdapterStatus::State::NotReady) {
      Logging::Log("IPS -> Adapter: " + adapter.description + " not ready.Name=" + className);
    } else {
      report(AdEvents::Initialized);
      MediationAdapterConsent(className);
    }
  }
}

void AdsManager::MediationAdapterConsent(const std::string& AdapterClassname) {
  if (AdapterClassname.find("ExampleClass") != std::string::npos) startUpLoading();
  if (AdapterClassname.find("MobileAds") != std::string::npos) startUpLoading();
}

void AdsManager::startUpLoading() {
  isAdmobInitialized = true;
  LoadAppOpenAd();
  Load_Banner1();
  Load_Banner2();
  Load_M_Banner();
  LoadInterAd();
  LoadRewardedInterstitial();
  LoadRewarded_Ad();
  engine::AppStateEventNotifier::subscribe([this, alive = std::weak_ptr<bool>(m_alive)](engine::AppState s) {
    if (auto a = alive.lock(); a && *a) OnAppStateChanged(s);
  });
}

bool AdsManager::GetAdsStatus() const { return engine::SavedPrefs::getString("RemoveAds") != "true"; }

void AdsManager::SetAdsStatus() { engine::SavedPrefs::setString("RemoveAds", "true"); }

void AdsManager::ResetRunState() {
  Instance = nullptr;
  isSmallBannerLoadedFirst = isSmallBannerLoadedSecond = isMediumBannerLoaded = false;
  smallBannerStatus = small2ndBannerStatus = mediumBannerStatus = AdsStatus::NotLoaded;
  iAdStatus = rAdStatus = riAdStatus = AdsStatus::NotLoaded;
  FirstBanner_Medium_Ecpm = SecondBanner_Medium_Ecpm = Big_Banner_ME = true;
  FirstBanner_Low_Ecpm = SecondBanner_Low_Ecpm = Big_Banner_LE = false;
  Interstitial_HighEcpm = RewardVideo_High_Ecpm = true;
  NotifyReward = nullptr;
  First_Small_Banner_Low_Ecpm.clear();
  Second_Small_banner_Low_Ecpm.clear();
  MediumbannerLowEcpm.clear();
  Logs = false;
}

// ---- Requests of the scenes ----------------------------------------------------------------------

namespace {
// Every scene request is traced under its own name, beside the SDK's steps, so a run shows what was asked.
void traceRequest(const char* name, engine::AdFormat format, const std::string& unit,
                  std::optional<AdPosition> position = std::nullopt) {
  engine::AdNetwork::trace(name, format, unit,
                           position ? engine::adPositionName(sdkPosition(*position)) : "");
}
}  // namespace

void AdsManager::Show_BannerAd1() {
  traceRequest("Show_BannerAd1", engine::AdFormat::Banner, ADMOB_ID.Banner_1_ME, banner1);
  Show_Banner1();
}
void AdsManager::ShowBanner() { Show_Banner1(); }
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

// ---- Banner slots ----------------------------------------------------------------------------------

void AdsManager::Load_Banner1() {
  if (!GetAdsStatus()) return;
  if (isSmallBannerLoadedFirst || smallBannerStatus == AdsStatus::Loading) return;
  if (!reachable()) return;
  if (FirstBanner_Medium_Ecpm) {
    SmallBanner_L_Medium_Ecpm =
        engine::BannerView::create(ADMOB_ID.Banner_1_ME, engine::AdFormat::Banner, sdkPosition(banner1));
    First_Small_Banner_Low_Ecpm.subscribe(this, &AdsManager::Load_Banner1);
    BindSmallBannerFirstMediumEcpm();
    Logging::Log("Loading banner ad.");
    SmallBanner_L_Medium_Ecpm->loadAd(engine::AdRequest{});
  } else if (FirstBanner_Low_Ecpm) {
    SmallBanner_L_Low_ECPM =
        engine::BannerView::create(ADMOB_ID.Banner_1_LE, engine::AdFormat::Banner, sdkPosition(banner1));
    BindSmallBannerFirst();
    Logging::Log("Loading banner ad.");
    SmallBanner_L_Low_ECPM->loadAd(engine::AdRequest{});
  }
}

void AdsManager::Load_Banner2() {
  if (!GetAdsStatus()) return;
  if (isSmallBannerLoadedSecond || small2ndBannerStatus == AdsStatus::Loading) return;
  if (!reachable()) return;
  if (SecondBanner_Medium_Ecpm) {
    SmallBanner_R_Medium_Ecpm =
        engine::BannerView::create(ADMOB_ID.Banner_2_ME, engine::AdFormat::Banner, sdkPosition(banner2));
    Second_Small_banner_Low_Ecpm.subscribe(this, &AdsManager::Load_Banner2);
    BindSmallBannerSecondMediumEcpm();
    SmallBanner_R_Medium_Ecpm->loadAd(engine::AdRequest{});
  } else if (SecondBanner_Low_Ecpm) {
    SmallBanner_R_Low_ECPM =
        engine::BannerView::create(ADMOB_ID.Banner_2_LE, engine::AdFormat::Banner, sdkPosition(banner2));
    BindSmallBannerSecondEcpm();
    SmallBanner_R_Low_ECPM->loadAd(engine::AdRequest{});
  }
}

void AdsManager::Load_M_Banner() {
  if (!GetAdsStatus()) return;
  if (isMediumBannerLoaded || mediumBannerStatus == AdsStatus::Loading) return;
  if (!reachable()) return;
  if (Big_Banner_ME) {
    MediumbannerLowEcpm.subscribe(this, &AdsManager::Load_M_Banner);
    report(AdEvents::MediumBanner_Load_MediumEcpm);
    MediumBannerMediumEcpm = engine::BannerView::create(
        ADMOB_ID.Big_Banner_ME, engine::AdFormat::MediumRectangle, engine::AdPosition::BottomLeft);
    BindMediumBannerEvents_M_Ecpm();
    MediumBannerMediumEcpm->loadAd(engine::AdRequest{});
    MediumBannerMediumEcpm->hide();
  } else if (Big_Banner_LE) {
    report(AdEvents::MediumBanner_Load_LowEcpm);
    MediumBannerLowEcpm = engine::BannerView::create(
        ADMOB_ID.Big_Banner_LE, engine::AdFormat::MediumRectangle, engine::AdPosition::BottomLeft);
    BindMediumBannerEvents_L_Ecpm();
    MediumBannerLowEcpm->loadAd(engine::AdRequest{});
    MediumBannerLowEcpm->hide();
  }
}

void AdsManager::BindSmallBannerFirstMediumEcpm() {
  engine::AdsSdk::runInNextUpdate(whileAlive([this, view = SmallBanner_L_Medium_Ecpm] {
    view->OnBannerAdLoaded.add(whileAlive([this] {
      if (!FirstBanner_Medium_Ecpm) return;
      smallBannerStatus = AdsStatus::Loaded;
      First_Small_Banner_Low_Ecpm.unsubscribe(this, &AdsManager::Load_Banner1);
      isSmallBannerLoadedFirst = true;
      FirstBanner_Medium_Ecpm = true;
      FirstBanner_Low_Ecpm = false;
    }));
    view->OnBannerAdLoadFailed.add([alive = std::weak_ptr<bool>(m_alive)](const engine::AdError& error) {
      if (auto a = alive.lock(); !a || !*a) return;
      if (FirstBanner_Medium_Ecpm) {
        smallBannerStatus = AdsStatus::NoInventory;
        isSmallBannerLoadedFirst = false;
        FirstBanner_Medium_Ecpm = false;
        FirstBanner_Low_Ecpm = true;
        First_Small_Banner_Low_Ecpm.raise();
      }
      Logging::Log("Banner view failed to load an ad with error : " + error.text());
    });
  }));
}

void AdsManager::BindSmallBannerFirst() {
  engine::AdsSdk::runInNextUpdate(whileAlive([this, view = SmallBanner_L_Low_ECPM] {
    view->OnBannerAdLoaded.add(whileAlive([] {
      if (!FirstBanner_Low_Ecpm) return;
      smallBannerStatus = AdsStatus::Loaded;
      isSmallBannerLoadedFirst = true;
      FirstBanner_Medium_Ecpm = false;
      FirstBanner_Low_Ecpm = true;
    }));
    view->OnBannerAdLoadFailed.add([](const engine::AdError&) {
      smallBannerStatus = AdsStatus::NoInventory;
      isSmallBannerLoadedFirst = false;
    });
  }));
}

void AdsManager::BindSmallBannerSecondMediumEcpm() {
  BannerPtr view = SmallBanner_R_Medium_Ecpm;
  view->OnBannerAdLoaded.add(whileAlive([this] {
    if (!SecondBanner_Medium_Ecpm) return;
    small2ndBannerStatus = AdsStatus::Loaded;
    Second_Small_banner_Low_Ecpm.unsubscribe(this, &AdsManager::Load_Banner2);
    isSmallBannerLoadedSecond = true;
    SecondBanner_Medium_Ecpm = true;
    SecondBanner_Low_Ecpm = false;
  }));
  view->OnBannerAdLoadFailed.add([alive = std::weak_ptr<bool>(m_alive)](const engine::AdError&) {
    if (auto a = alive.lock(); !a || !*a || !SecondBanner_Medium_Ecpm) return;
    small2ndBannerStatus = AdsStatus::NoInventory;
    isSmallBannerLoadedSecond = false;
    SecondBanner_Medium_Ecpm = false;
    SecondBanner_Low_Ecpm = true;
    Second_Small_banner_Low_Ecpm.raise();
  });
}

void AdsManager::BindSmallBannerSecondEcpm() {
  BannerPtr view = SmallBanner_R_Low_ECPM;
  view->OnBannerAdLoaded.add(whileAlive([this] {
    if (!SecondBanner_Low_Ecpm) return;
    small2ndBannerStatus = AdsStatus::Loaded;
    Second_Small_banner_Low_Ecpm.unsubscribe(this, &AdsManager::Load_Banner2);
    isSmallBannerLoadedSecond = true;
    SecondBanner_Medium_Ecpm = false;
    SecondBanner_Low_Ecpm = true;
  }));
  view->OnBannerAdLoadFailed.add([](const engine::AdError&) {
    if (!SecondBanner_Low_Ecpm) return;
    small2ndBannerStatus = AdsStatus::NoInventory;
    isSmallBannerLoadedSecond = false;
  });
}

void AdsManager::BindMediumBannerEvents_M_Ecpm() {
  engine::AdsSdk::runInNextUpdate(whileAlive([this, view = MediumBannerMediumEcpm] {
    view->OnBannerAdLoaded.add(whileAlive([this] {
      if (!Big_Banner_ME) return;
      mediumBannerStatus = AdsStatus::Loaded;
      report(AdEvents::MediumBanner_Loaded_MediumEcpm);
      MediumbannerLowEcpm.unsubscribe(this, &AdsManager::Load_M_Banner);
      isMediumBannerLoaded = true;
    }));
    view->OnBannerAdLoadFailed.add([alive = std::weak_ptr<bool>(m_alive)](const engine::AdError&) {
      if (auto a = alive.lock(); !a || !*a || !Big_Banner_ME) return;
      mediumBannerStatus = AdsStatus::NotLoaded;
      report(AdEvents::MediumBanner_NoInventory_MediumEcpm);
      Big_Banner_ME = false;
      Big_Banner_LE = true;
      isMediumBannerLoaded = false;
      MediumbannerLowEcpm.raise();
    });
    view->OnAdFullScreenContentOpened.add(whileAlive([this] {
      if (Big_Banner_ME) {
        report(AdEvents::MediumBanner_Displayed_MediumEcpm);
        MediumbannerLowEcpm.unsubscribe(this, &AdsManager::Load_M_Banner);
      }
      Logging::Log("Banner view full screen content opened.");
    }));
    view->OnAdFullScreenContentClosed.add(whileAlive([this] {
      MediumbannerLowEcpm.unsubscribe(this, &AdsManager::Load_M_Banner);
      Logging::Log("Banner view full screen content closed.");
    }));
  }));
}

void AdsManager::BindMediumBannerEvents_L_Ecpm() {
  engine::AdsSdk::runInNextUpdate(whileAlive([this, view = MediumBannerLowEcpm] {
    view->OnBannerAdLoaded.add(whileAlive([] {
      if (!Big_Banner_LE) return;
      report(AdEvents::MediumBanner_Loaded_LowEcpm);
      mediumBannerStatus = AdsStatus::Loaded;
      isMediumBannerLoaded = true;
    }));
    view->OnBannerAdLoadFailed.add([](const engine::AdError&) {
      if (!Big_Banner_LE) return;
      report(AdEvents::MediumBanner_NoInventory_LowEcpm);
      mediumBannerStatus = AdsStatus::NotLoaded;
      isMediumBannerLoaded = false;
    });
    view->OnAdFullScreenContentOpened.add(whileAlive([] {
      if (Big_Banner_LE) report(AdEvents::MediumBanner_Displayed_LowEcpm);
    }));
  }));
}

namespace {
// Hides a view, shows it again and puts it at its position, as the show operations do.
void reshow(const AdsManager::BannerPtr& view, engine::AdPosition position) {
  view->hide();
  view->show();
  view->setPosition(position);
}
}  // namespace

void AdsManager::Show_Banner1() {
  Hide_Banner1();
  if (!GetAdsStatus() || !isAdmobInitialized) return;
  if (FirstBanner_Medium_Ecpm) {
    if (SmallBanner_L_Medium_Ecpm) reshow(SmallBanner_L_Medium_Ecpm, sdkPosition(banner1));
  } else if (FirstBanner_Low_Ecpm) {
    if (SmallBanner_L_Low_ECPM) reshow(SmallBanner_L_Low_ECPM, sdkPosition(banner1));
  } else {
    Load_Banner1();
  }
}

void AdsManager::Show_Banner2() {
  Hide_Banner2();
  if (!GetAdsStatus() || !isAdmobInitialized) return;
  if (SecondBanner_Medium_Ecpm) {
    if (SmallBanner_R_Medium_Ecpm) reshow(SmallBanner_R_Medium_Ecpm, sdkPosition(banner2));
  } else if (SecondBanner_Low_Ecpm) {
    if (SmallBanner_R_Low_ECPM) reshow(SmallBanner_R_Low_ECPM, sdkPosition(banner2));
  } else {
    Load_Banner2();
  }
}

void AdsManager::ShowMediumBanner(AdPosition pos) {
  if (!GetAdsStatus() || !isAdmobInitialized) return;
  if (Big_Banner_ME && MediumBannerMediumEcpm) {
    report(AdEvents::MediumBanner_Show_MediumEcpm);
    reshow(MediumBannerMediumEcpm, sdkPosition(pos));
  } else if (Big_Banner_LE && MediumBannerLowEcpm) {
    report(AdEvents::MediumBanner_Show_LowEcpm);
    reshow(MediumBannerLowEcpm, sdkPosition(pos));
  }
}

namespace {
void hideBoth(const AdsManager::BannerPtr& medium, const AdsManager::BannerPtr& low) {
  if (medium) medium->hide();
  if (low) low->hide();
}
void destroyBoth(const AdsManager::BannerPtr& medium, const AdsManager::BannerPtr& low) {
  if (medium) medium->destroy();
  if (low) low->destroy();
}
}  // namespace

void AdsManager::Hide_Banner1() { hideBoth(SmallBanner_L_Medium_Ecpm, SmallBanner_L_Low_ECPM); }
void AdsManager::Hide_Banner2() { hideBoth(SmallBanner_R_Medium_Ecpm, SmallBanner_R_Low_ECPM); }
void AdsManager::HideMediumBannerEvent() { hideBoth(MediumBannerMediumEcpm, MediumBannerLowEcpm); }
void AdsManager::Destroy_Banner1() { destroyBoth(SmallBanner_L_Medium_Ecpm, SmallBanner_L_Low_ECPM); }
void AdsManager::Destroy_Banner2() { destroyBoth(SmallBanner_R_Medium_Ecpm, SmallBanner_R_Low_ECPM); }
void AdsManager::DestroyMediumBanner() { destroyBoth(MediumBannerMediumEcpm, MediumBannerLowEcpm); }
bool AdsManager::IsBanner_1Ready() const { return isSmallBannerLoadedFirst; }
bool AdsManager::IsBanner_2Ready() const { return isSmallBannerLoadedSecond; }
bool AdsManager::IsBanner_MReady() const { return isMediumBannerLoaded; }

// ---- Interstitial ------------------------------------------------------------------------------------

void AdsManager::LoadInterAd() {
  if (!isAdmobInitialized) return;
  if (Interstitial_High_Ecpm && Interstitial_High_Ecpm->canShowAd()) return;
  if (iAdStatus == AdsStatus::Loading) return;
  if (!GetAdsStatus()) return;
  if (!reachable() || !Interstitial_HighEcpm) return;
  queued(&AdsManager::LoadInterAdNow);
}

void AdsManager::LoadInterAdNow() {
  iAdStatus = AdsStatus::Loading;
  report(AdEvents::LoadInterstitial_High_Ecpm);
  engine::FullScreenAd::load(
      engine::AdFormat::Interstitial, ADMOB_ID.Intersitial, engine::AdRequest{},
      [this, alive = std::weak_ptr<bool>(m_alive)](const AdPtr& ad, const auto& error) {
        if (auto a = alive.lock(); a && *a) onInterstitialLoaded(ad, error);
      });
}

void AdsManager::onInterstitialLoaded(const AdPtr& ad, const std::optional<engine::AdError>& error) {
  if (!ad || error) {
    Logging::Log("interstitial ad failed to load an ad with error : " + (error ? error->text() : "no ad"));
    iAdStatus = AdsStatus::NoInventory;
    report(AdEvents::Interstitial_NoInventory_High_Ecpm);
    Interstitial_HighEcpm = false;
    return;
  }
  Logging::Log("Interstitial ad loaded with response : " + ad->responseInfo());
  report(AdEvents::Interstitial_Loaded_High_Ecpm);
  Interstitial_High_Ecpm = ad;
  queued(&AdsManager::BindIntersititialHighEcpmEvents);
  iAdStatus = AdsStatus::Loaded;
}

void AdsManager::BindIntersititialHighEcpmEvents() {
  AdPtr ad = Interstitial_High_Ecpm;
  if (!ad) return;
  ad->OnAdFullScreenContentOpened.add(whileAlive([] {
    iAdStatus = AdsStatus::NotLoaded;
    if (Interstitial_HighEcpm) report(AdEvents::Interstitial_Displayed_High_Ecpm);
  }));
  // The ad's own handler holds it weakly: an ad must not keep itself alive.
  ad->OnAdFullScreenContentClosed.add(whileAlive([this, weak = std::weak_ptr<engine::FullScreenAd>(ad)] {
    iAdStatus = AdsStatus::NotLoaded;
    if (!Interstitial_HighEcpm) return;
    if (auto shown = weak.lock()) shown->destroy();
    report(AdEvents::Interstitial_Closed_High_Ecpm);
    invoke("LoadInterAd", 3.0);
  }));
}

bool AdsManager::InterAdReady() const {
  return Interstitial_High_Ecpm && Interstitial_High_Ecpm->canShowAd();
}

void AdsManager::InterAd_Show() {
  if (!GetAdsStatus() || !isAdmobInitialized || !Interstitial_HighEcpm || !InterAdReady()) return;
  report(AdEvents::Interstitial_WillDisplay_High_Ecpm);
  Interstitial_High_Ecpm->show();
}

void AdsManager::ShowInterstitialAd() {
  traceRequest("ShowInterstitialAd", engine::AdFormat::Interstitial, ADMOB_ID.Intersitial);
  InterAd_Show();
}

void AdsManager::Show_Ad_Inter(LoadingComplete onDone, bool fakeLoading) {
  traceRequest("Show_Ad_Inter", engine::AdFormat::Interstitial, ADMOB_ID.Intersitial);
  if (GetAdsStatus() && reachable() && InterAdReady() && Fake_load) {
    Fake_load->IsFakeLoading = fakeLoading;
    Fake_load->Notify = std::move(onDone);
    Fake_load->OpenFake_Loading();
    return;
  }
  if (onDone) onDone();
}

// ---- Rewarded ad ---------------------------------------------------------------------------------------

void AdsManager::LoadRewarded_Ad() {
  if (!isAdmobInitialized) return;
  if (IsRewardedAdReady()) return;
  if (rAdStatus == AdsStatus::Loading) return;
  if (!reachable() || !RewardVideo_High_Ecpm) return;
  queued(&AdsManager::LoadRewardedNow);
}

void AdsManager::LoadRewardedNow() {
  report(AdEvents::LoadRewarded_Ad_High_Ecpm);
  rAdStatus = AdsStatus::Loading;
  engine::FullScreenAd::load(
      engine::AdFormat::Rewarded, ADMOB_ID.Rewarded_Ad, engine::AdRequest{},
      [this, alive = std::weak_ptr<bool>(m_alive)](const AdPtr& ad, const auto& error) {
        if (auto a = alive.lock(); a && *a) onRewardedLoaded(ad, error);
      });
}

void AdsManager::onRewardedLoaded(const AdPtr& ad, const std::optional<engine::AdError>& error) {
  if (!ad || error) {
    Logging::Log("Rewarded ad failed to load an ad with error : " + (error ? error->text() : "no ad"));
    if (RewardVideo_High_Ecpm) {
      rAdStatus = AdsStatus::NoInventory;
      RewardVideo_High_Ecpm = false;
      report(AdEvents::Rewarded_Ad_NoInventory_High_Ecpm);
    }
    return;
  }
  Logging::Log("Rewarded ad loaded with response : " + ad->responseInfo());
  report(AdEvents::Rewarded_Ad_Loaded_High_Ecpm);
  rewardBasedVideo = ad;
  queued(&AdsManager::BindRewardedEvents_H_Ecpm);
  rAdStatus = AdsStatus::Loaded;
}

void AdsManager::BindRewardedEvents_H_Ecpm() {
  AdPtr ad = rewardBasedVideo;
  if (!ad) return;
  ad->OnAdFullScreenContentOpened.add(whileAlive([] {
    if (RewardVideo_High_Ecpm) {
      rAdStatus = AdsStatus::NotLoaded;
      report(AdEvents::Rewarded_Ad_Displayed_High_Ecpm);
    }
    Logging::Log("Rewarded ad full screen content opened.");
  }));
  ad->OnAdFullScreenContentClosed.add(whileAlive([this] {
    if (RewardVideo_High_Ecpm) {
      report(AdEvents::Rewarded_Ad_Closed_High_Ecpm);
      rAdStatus = AdsStatus::NotLoaded;
      rewardBasedVideo = nullptr;
      LoadRewarded_Ad();
    }
    Logging::Log("Rewarded ad full screen content closed.");
  }));
  ad->OnAdFullScreenContentFailed.add([alive = std::weak_ptr<bool>(m_alive)](const engine::AdError& error) {
    if (auto a = alive.lock(); !a || !*a) return;
    if (RewardVideo_High_Ecpm) {
      report(AdEvents::RewardedInterstitialNoInventory_H_ECPM);
      rAdStatus = AdsStatus::NotLoaded;
    }
    Logging::Log("Rewarded ad failed to open full screen content with error : " + error.text());
  });
}

bool AdsManager::IsRewardedAdReady() const { return rewardBasedVideo && rewardBasedVideo->canShowAd(); }

void AdsManager::ShowRewardedAd(Delegate_Reward _delegate) {
  if (!RewardVideo_High_Ecpm) return;
  NotifyReward = std::move(_delegate);
  report(AdEvents::ShowRewarded_Ad_High_Ecpm);
  if (!IsRewardedAdReady()) return;
  report(AdEvents::Rewarded_Ad_WillDisplay_High_Ecpm);
  rewardBasedVideo->show([this, alive = std::weak_ptr<bool>(m_alive)](const engine::Reward& reward) {
    if (auto a = alive.lock(); a && *a) onRewardEarned(reward);
  });
}

void AdsManager::onRewardEarned(const engine::Reward&) {
  if (!RewardVideo_High_Ecpm) return;
  report(AdEvents::RewardedInterstitialAdReward_H_ECPM);
  if (NotifyReward) NotifyReward();
}

// ---- Rewarded interstitial -------------------------------------------------------------------------------

void AdsManager::LoadRewardedInterstitial() {
  if (!isAdmobInitialized) return;
  if (rewardedInterstitialAd && rewardedInterstitialHighECPMLoaded) return;
  if (riAdStatus == AdsStatus::Loading) return;
  if (!reachable()) return;
  queued(&AdsManager::LoadRewardedInterstitialNow);
}

void AdsManager::LoadRewardedInterstitialNow() {
  report(AdEvents::LoadRewardedInterstitialAd_H_ECPM);
  riAdStatus = AdsStatus::Loading;
  engine::FullScreenAd::load(
      engine::AdFormat::RewardedInterstitial, ADMOB_ID.Interstitial_Rewarded_Ad, engine::AdRequest{},
      [this, alive = std::weak_ptr<bool>(m_alive)](const AdPtr& ad, const auto& error) {
        if (auto a = alive.lock(); a && *a) onRewardedInterstitialLoaded(ad, error);
      });
}

void AdsManager::onRewardedInterstitialLoaded(const AdPtr& ad, const std::optional<engine::AdError>& error) {
  if (!ad || error) {
    Logging::Log("rewarded interstitial ad failed to load an ad with error : " +
                 (error ? error->text() : "no ad"));
    report(AdEvents::RewardedInterstitialNoInventory_H_ECPM);
    riAdStatus = AdsStatus::NoInventory;
    return;
  }
  Logging::Log("Rewarded interstitial ad loaded with response : " + ad->responseInfo());
  rewardedInterstitialAd = ad;
  adLoadCallbackHighECPM();
  rewardedInterstitialHighECPMLoaded = true;
}

void AdsManager::adLoadCallbackHighECPM() {
  engine::AdsSdk::runInNextUpdate(whileAlive([this, ad = rewardedInterstitialAd] {
    ad->OnAdFullScreenContentOpened.add(whileAlive([] {
      report(AdEvents::RewardedInterstitialAdDisplayed_H_ECPM);
      riAdStatus = AdsStatus::NotLoaded;
      Logging::Log("Rewarded interstitial ad full screen content opened.");
    }));
    ad->OnAdFullScreenContentClosed.add(whileAlive([this] {
      rewardedInterstitialHighECPMLoaded = false;
      riAdStatus = AdsStatus::NotLoaded;
      report(AdEvents::RewardedInterstitialAdClosed_H_ECPM);
      if (NotifyReward) NotifyReward();
      LoadRewardedInterstitial();
      Logging::Log("Rewarded interstitial ad full screen content closed.");
    }));
    ad->OnAdFullScreenContentFailed.add([alive = std::weak_ptr<bool>(m_alive)](const engine::AdError& error) {
      if (auto a = alive.lock(); !a || !*a) return;
      riAdStatus = AdsStatus::NotLoaded;
      Logging::Log("Rewarded interstitial ad failed to open full screen content with error : " +
                   error.text());
    });
  }));
}

bool AdsManager::IsRewardedInterstitialAdReady() const {
  return rewardedInterstitialAd && rewardedInterstitialHighECPMLoaded;
}

void AdsManager::ShowRewardedInterstitialAd(Delegate_Reward _delegate) {
  NotifyReward = std::move(_delegate);
  report(AdEvents::ShowRewardedInterstitialAd_H_ECPM);
  if (!IsRewardedInterstitialAdReady()) return;
  rewardedInterstitialAd->show([this, alive = std::weak_ptr<bool>(m_alive)](const engine::Reward& reward) {
    if (auto a = alive.lock(); a && *a) userEarnedRewardCallback(reward);
  });
}

void AdsManager::userEarnedRewardCallback(const engine::Reward&) {
  report(AdEvents::RewardedInterstitialAdReward_H_ECPM);
}

bool AdsManager::IsRewardAdReady() const { return IsRewardedAdReady() || IsRewardedInterstitialAdReady(); }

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

// ---- App-open ad ------------------------------------------------------------------------------------------

void AdsManager::LoadAppOpenAd() {
  if (!isAdmobInitialized || appOpenAd || !GetAdsStatus() || !reachable()) return;
  engine::FullScreenAd::loadAppOpen(
      ADMOB_ID.AppOpen_Ad, App_Orientation, engine::AdRequest{},
      [this, alive = std::weak_ptr<bool>(m_alive)](const AdPtr& ad, const auto& error) {
        if (auto a = alive.lock(); a && *a) onAppOpenLoaded(ad, error);
      });
}

void AdsManager::onAppOpenLoaded(const AdPtr& ad, const std::optional<engine::AdError>& error) {
  if (!ad || error) {
    Logging::Log("Failed to load the ad. (reason: " + (error ? error->text() : std::string("no ad")) + ")");
    return;
  }
  appOpenAd = ad;
}

bool AdsManager::IsAppopenAdAvailable() const { return appOpenAd != nullptr; }

void AdsManager::OnAppStateChanged(engine::AppState state) {
  if (state == engine::AppState::Foreground) ShowAppOpenAd();
}

void AdsManager::ShowAppOpenAd() {
  if (!GetAdsStatus() || !isAdmobInitialized || !appOpenAd || isShowingAd) return;
  AppOpenEventHandlers();
  appOpenAd->show();
}

void AdsManager::AppOpenEventHandlers() {
  AdPtr ad = appOpenAd;
  ad->OnAdFullScreenContentOpened.add(whileAlive([this] {
    Logging::Log("Displayed app open ad");
    isShowingAd = true;
    Logging::Log("App open ad full screen content opened.");
  }));
  ad->OnAdFullScreenContentClosed.add(whileAlive([this] {
    Logging::Log("Closed app open ad");
    appOpenAd = nullptr;
    isShowingAd = false;
    invoke("LoadAppOpenAd", 2.0);
  }));
  ad->OnAdFullScreenContentFailed.add(
      [this, alive = std::weak_ptr<bool>(m_alive)](const engine::AdError& error) {
        if (auto a = alive.lock(); !a || !*a) return;
        Logging::Log("Failed to present the ad (reason: " + error.message + ")");
        appOpenAd = nullptr;
        invoke("LoadAppOpenAd", 2.0);
      });
}
