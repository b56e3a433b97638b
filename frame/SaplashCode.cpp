#include "frame/SaplashCode.h"

#include "frame/TruckBarTween.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/SceneManager.h"

RESCUE_CLASS(SaplashCode) {
  RESCUE_FIELD(fillBar);
  RESCUE_FIELD(Truck);
  RESCUE_METHOD(FillBarFilling);
  RESCUE_METHOD(ComplateLoading);
}

void SaplashCode::start() { FillBarFilling(); }

void SaplashCode::FillBarFilling() {
  TruckBarTween::firstHalf(fillBar, Truck, [this] { ComplateLoading(); });
}

void SaplashCode::ComplateLoading() {
  TruckBarTween::secondHalf(fillBar, Truck, [] { engine::SceneManager::current()->loadScene(2); });
}
