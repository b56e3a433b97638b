#include "ads/AdsManager.h"

#include "platform/core/ClassRegistry.h"
#include "platform/core/Trace.h"
#include "platform/services/Application.h"
#include "platform/storage/SavedPrefs.h"

AdsManager* AdsManager::Instance = nullptr;

RESCUE_ENUM(AdPosition, "AdPosition",
            {{"Top", 0},
             {"Bottom", 1},
             {"TopLeft", 2},
             {"TopRight", 3},
             {"BottomLeft", 4},
             {"BottomRight", 5},
             {"Center", 6}});

RESCUE_CLASS(AdsManager) {
  RESCUE_STATIC(Instance);
  RESCUE_METHOD(SetAdsStatus);
}

void AdsManager::awake() {
  engine::Application::keepScreenAwake();
  if (!Instance) {
    Instance = this;
  } else if (Instance != this) {
    gameObject().destroy();  // a later copy: gone before its scene start
  }
  gameObject().dontDestroyOnLoad();
}

namespace {
// Every request is traced by its name, so its order can be followed in a run.
void traceRequest(const char* name) { engine::Trace::event("ad", {{"op", name}}); }
}  // namespace

// Until the SDK has started nothing is loaded, so the requests show nothing.
void AdsManager::Show_BannerAd1() { traceRequest("Show_BannerAd1"); }
void AdsManager::Hide_BannerAd1() { traceRequest("Hide_BannerAd1"); }
void AdsManager::Show_BannerAd2() { traceRequest("Show_BannerAd2"); }
void AdsManager::Hide_BannerAd2() { traceRequest("Hide_BannerAd2"); }
void AdsManager::Show_BannerAd_Medium(AdPosition) { traceRequest("Show_BannerAd_Medium"); }
void AdsManager::Hide_BannerAd_Medium() { traceRequest("Hide_BannerAd_Medium"); }
void AdsManager::ShowMediumBanner(AdPosition pos) { Show_BannerAd_Medium(pos); }
void AdsManager::Hide_Banner1() { Hide_BannerAd1(); }

void AdsManager::Show_Ad_Inter(LoadingComplete onDone, bool) {
  traceRequest("Show_Ad_Inter");
  if (onDone) onDone();
}

void AdsManager::ShowInterstitialAd() { traceRequest("ShowInterstitialAd"); }
void AdsManager::Show_Ad_Reward(Delegate_Reward) { traceRequest("Show_Ad_Reward"); }

bool AdsManager::GetAdsStatus() const { return engine::SavedPrefs::getString("RemoveAds") != "true"; }

void AdsManager::SetAdsStatus() { engine::SavedPrefs::setString("RemoveAds", "true"); }
