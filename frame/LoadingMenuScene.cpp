/*
 * Runs the loading screen as a chain of callbacks: start begins the first half of the bar, its
 * completion begins the second half, and that one's completion loads the target. The static
 * sceneName carries the target across the scene change, so GoTo sets it before asking for the
 * loading screen.
 */
#include "frame/LoadingMenuScene.h"

#include "ads/AdsManager.h"
#include "frame/TruckBarTween.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

std::string LoadingMenuScene::sceneName;

namespace {
// Where the loading screen goes when its target is unset (the screen started on
// its own) or not a scene of the build: home, rather than waiting forever.
const char* const kHomeScene = "MainMenuScene";
const char* const kLoadingScene = "LoadingMenu";
}  // namespace

RESCUE_CLASS(LoadingMenuScene) {
  RESCUE_FIELD(fillBar);
  RESCUE_FIELD(Truck);
  RESCUE_STATIC(sceneName);
  RESCUE_METHOD(FillBarFilling);
  RESCUE_METHOD(ComplateLoading);
}

void LoadingMenuScene::GoTo(const std::string& scene) {
  sceneName = scene;
  engine::SceneManager::current()->loadScene(kLoadingScene);
}

void LoadingMenuScene::prepareLoadingScreen() {
  engine::SceneManager::current()->prepareAhead(kLoadingScene);
}

void LoadingMenuScene::start() {
  // Preparation is requested before the animation, so the target can get ready while the bar
  // fills. With no target set, home is prepared, matching the fallback in finishLoading.
  engine::SceneManager::current()->prepareAhead(sceneName.empty() ? kHomeScene : sceneName);
  FillBarFilling();
  if (AdsManager* ads = AdsManager::Instance) {
    ads->Show_Ad_Inter(nullptr, false);
    ads->Show_BannerAd_Medium(AdPosition::BottomLeft);
    ads->Hide_BannerAd1();
  }
}

void LoadingMenuScene::FillBarFilling() {
  TruckBarTween::firstHalf(fillBar, Truck, [this] { ComplateLoading(); });
}

void LoadingMenuScene::ComplateLoading() {
  TruckBarTween::secondHalf(fillBar, Truck, [this] { finishLoading(); });
}

void LoadingMenuScene::finishLoading() {
  if (AdsManager* ads = AdsManager::Instance) {
    ads->Hide_BannerAd_Medium();
    ads->Show_BannerAd1();
  }
  prepareLoadingScreen();
  engine::SceneManager* scenes = engine::SceneManager::current();
  // A successful load ends the job here; an empty name or a refused load falls through to the log
  // entry and home.
  if (!sceneName.empty() && scenes->loadScene(sceneName)) return;
  std::string why = sceneName.empty() ? "no target scene set" : "no scene \"" + sceneName + "\" to load";
  engine::Log::write("loading", why + "; going to " + kHomeScene);
  scenes->loadScene(kHomeScene);
}
