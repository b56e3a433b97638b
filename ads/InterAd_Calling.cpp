/*
 * Runs the cover as a chain: OpenFake_Loading starts ShowInt, which leads to ShowNextScreen, and
 * that either notifies at once or goes through Fake_Load to finishFakeLoad. With ads off or no
 * manager, the caller is notified directly. Both waits set the global time scale to 0, and a later
 * step of the chain puts it back to 1.
 */
#include "ads/InterAd_Calling.h"

#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

RESCUE_CLASS(InterAd_Calling) {
  RESCUE_FIELD(Loading);
  RESCUE_FIELD(FakeLoading);
  RESCUE_FIELD(LoadingBar);
  RESCUE_FIELD(IsFakeLoading);
  c.property("Notify", &InterAd_Calling::notifySet);
  RESCUE_METHOD(ShowNextScreen);
  RESCUE_METHOD(Fake_Load);
}

void InterAd_Calling::OpenFake_Loading() {
  if (AdsManager::Instance && AdsManager::Instance->GetAdsStatus()) {
    if (Loading) Loading->setActive(true);
    startRoutine(ShowInt());
  } else {
    notify();
  }
}

engine::Routine InterAd_Calling::ShowInt() {
  engine::Log::write("ads", "ShowInt");
  engine::Time::setTimeScale(0);
  // The wait must count real time, as scaled time stands still here.
  co_await engine::WaitRealtime{2.0};
  engine::Time::setTimeScale(1);
  if (AdsManager::Instance) AdsManager::Instance->ShowInterstitialAd();
  invoke("ShowNextScreen", 0.1);
}

void InterAd_Calling::ShowNextScreen() {
  if (IsFakeLoading)
    Fake_Load();
  else
    notify();
  if (Loading) Loading->setActive(false);
}

void InterAd_Calling::Fake_Load() {
  if (FakeLoading) FakeLoading->setActive(true);
  if (AdsManager* ads = AdsManager::Instance) {
    ads->Show_BannerAd_Medium(AdPosition::BottomLeft);
    ads->Hide_BannerAd1();
  }
  // Without a bar there is no tween to call the finishing step, so it runs at once.
  if (!LoadingBar) return finishFakeLoad();
  engine::Tweens::fill(*LoadingBar, 1, 5)
      .setEase(engine::Ease::Linear)
      .setIgnoreTimeScale()
      .onStart([] { engine::Time::setTimeScale(0); })
      .onComplete([this] { finishFakeLoad(); });
}

void InterAd_Calling::finishFakeLoad() {
  engine::Time::setTimeScale(1);
  if (AdsManager* ads = AdsManager::Instance) {
    ads->Hide_BannerAd_Medium();
    ads->Show_BannerAd1();
  }
  notify();
  if (FakeLoading) FakeLoading->setActive(false);
  if (LoadingBar) LoadingBar->setFillAmount(0);
}

void InterAd_Calling::notify() {
  // Calling an empty std::function would throw; Notify stays set after the call.
  if (Notify) Notify();
}
