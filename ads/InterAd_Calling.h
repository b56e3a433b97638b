#pragma once

#include "ads/AdsManager.h"
#include "platform/core/Behaviour.h"

namespace engine {
class Image;
}

/// The short loading cover put in front of an interstitial: the game freezes
/// behind `Loading` for 2 s of real time, the interstitial is asked for, and
/// the cover goes 0.1 s later. In fake-loading mode a loading bar then fills
/// over 5 s of real time, with the medium banner up, before the game goes on.
class InterAd_Calling : public engine::Behaviour {
 public:
  engine::GameObject* Loading = nullptr;
  engine::GameObject* FakeLoading = nullptr;
  engine::Image* LoadingBar = nullptr;
  LoadingComplete Notify;
  bool IsFakeLoading = false;

  void OpenFake_Loading();
  void ShowNextScreen();
  void Fake_Load();
  /// Whether a completion step waits in `Notify` (for the driver).
  bool notifySet() const { return static_cast<bool>(Notify); }

 private:
  engine::Routine ShowInt();
  void finishFakeLoad();
  void notify();
};
