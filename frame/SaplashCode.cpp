#include "frame/SaplashCode.h"

#include "frame/TruckBarTween.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/SceneManager.h"

RESCUE_CLASS(SaplashCode) {
  c.field("fillBar", &SaplashCode::fillBar);
  c.field("Truck", &SaplashCode::Truck);
  c.method("FillBarFilling", &SaplashCode::FillBarFilling);
  c.method("ComplateLoading", &SaplashCode::ComplateLoading);
}

void SaplashCode::start() { FillBarFilling(); }

void SaplashCode::FillBarFilling() {
  TruckBarTween::firstHalf(fillBar, Truck, [this] { ComplateLoading(); });
}

void SaplashCode::ComplateLoading() {
  TruckBarTween::secondHalf(fillBar, Truck, [] { engine::SceneManager::current()->loadScene(2); });
}
