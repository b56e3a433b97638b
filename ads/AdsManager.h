#pragma once

#include <functional>

#include "platform/core/Behaviour.h"

/// Where a banner sits on the screen.
enum class AdPosition : int {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};

/// Runs when a rewarded ad pays out.
using Delegate_Reward = std::function<void()>;
/// Runs after an interstitial request has finished (or at once when none is shown).
using LoadingComplete = std::function<void()>;

/// The one ad manager of the run, kept across scene loads; every scene asks
/// for ads through `Instance`. Requests return at once and report nothing.
class AdsManager : public engine::Behaviour {
 public:
  static AdsManager* Instance;

  void awake() override;

  void Show_BannerAd1();
  void Hide_BannerAd1();
  void Show_BannerAd2();
  void Hide_BannerAd2();
  void Show_BannerAd_Medium(AdPosition ad_pos);
  void Hide_BannerAd_Medium();
  void ShowMediumBanner(AdPosition pos);
  void Hide_Banner1();
  void Show_Ad_Inter(LoadingComplete onDone, bool fakeLoading);
  void ShowInterstitialAd();
  void Show_Ad_Reward(Delegate_Reward _delegate);

  /// True while ads are on (the saved "RemoveAds" is not exactly "true").
  bool GetAdsStatus() const;
  /// Turns ads off for this and every later run.
  void SetAdsStatus();
};
