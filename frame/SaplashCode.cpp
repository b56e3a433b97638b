/*
 * Prepares the main menu while two chained bar halves play, then loads it by build index. The
 * second half starts from the first one's completion callback, and the load from the second one's.
 */
#include "frame/SaplashCode.h"

#include "frame/LoadingMenuScene.h"
#include "frame/TruckBarTween.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/SceneManager.h"

RESCUE_CLASS(SaplashCode) {
  RESCUE_FIELD(fillBar);
  RESCUE_FIELD(Truck);
  RESCUE_METHOD(FillBarFilling);
  RESCUE_METHOD(ComplateLoading);
}

namespace {
constexpr size_t kMainMenuIndex = 2;
}

void SaplashCode::start() {
  engine::SceneManager* scenes = engine::SceneManager::current();
  // A build list of two scenes or fewer has no index 2, so nothing is prepared then.
  if (scenes->buildList().size() > kMainMenuIndex) scenes->prepareAhead(scenes->buildList()[kMainMenuIndex]);
  FillBarFilling();
}

void SaplashCode::FillBarFilling() {
  TruckBarTween::firstHalf(fillBar, Truck, [this] { ComplateLoading(); });
}

void SaplashCode::ComplateLoading() {
  TruckBarTween::secondHalf(fillBar, Truck, [] {
    engine::SceneManager::current()->loadScene(static_cast<int>(kMainMenuIndex));
    LoadingMenuScene::prepareLoadingScreen();
  });
}
