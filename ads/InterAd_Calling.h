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
  /// The cover panel shown while the game waits for the interstitial.
  engine::GameObject* Loading = nullptr;
  /// The fake loading panel and its bar, filled over 5 s in fake-loading mode.
  engine::GameObject* FakeLoading = nullptr;
  engine::Image* LoadingBar = nullptr;
  /// The caller's completion step, set by `AdsManager::Show_Ad_Inter`.
  LoadingComplete Notify;
  bool IsFakeLoading = false;

  /// Entry: puts up the cover and asks for the interstitial, or only runs `Notify` while ads are off.
  void OpenFake_Loading();
  /// Runs the fake loading (in that mode) or `Notify`, and removes the cover.
  void ShowNextScreen();
  /// Fills the loading bar with the game frozen and the medium banner up, then runs `Notify`.
  void Fake_Load();
  /// Whether a completion step waits in `Notify` (for the driver).
  bool notifySet() const { return static_cast<bool>(Notify); }

 private:
  engine::Routine ShowInt();
  void finishFakeLoad();
  void notify();
};
