#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdTypes.h"

namespace engine {

class AdOverlay;

/// One loaded full-screen ad of the SDK: interstitial, rewarded, rewarded
/// interstitial or app-open. It can be shown once, above everything, until
/// its close button is pressed; the rewarded formats pay out their reward
/// when their countdown ends. One full-screen ad is on screen at a time.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;
  using RewardCallback = std::function<void(Reward)>;

  /// Asks the network for an ad; the callback is raised once, after the latency, with an ad or an error.
  static void load(AdFormat format, const std::string& unit, const AdRequest& request, LoadCallback onDone);
  /// The app-open form, with the orientation the app shows in.
  static void loadAppOpen(const std::string& unit, ScreenOrientation orientation, const AdRequest& request,
                          LoadCallback onDone);

  AdEvent<> OnAdFullScreenContentOpened;
  AdEvent<> OnAdFullScreenContentClosed;
  AdEvent<AdError> OnAdFullScreenContentFailed;

  /// False once the ad has been shown or destroyed.
  bool canShowAd() const { return !m_used && !m_destroyed; }
  /// Interstitial and app-open ads.
  void show();
  /// Rewarded formats: onReward runs when the user has earned the reward.
  void show(RewardCallback onReward);
  void destroy();
  /// A text about the network's answer, for the log.
  std::string responseInfo() const;

  AdFormat format() const { return m_format; }
  const std::string& unit() const { return m_unit; }

  /// The ad on screen, or null.
  static FullScreenAd* shown();
  /// Presses the close button of the ad on screen; false when none is shown or its button is not up yet.
  static bool pressClose();
  /// Seconds until the ad on screen pays out its reward (0 when none).
  static double rewardCountdown();

 private:
  FullScreenAd(AdFormat format, std::string unit) : m_format(format), m_unit(std::move(unit)) {}
  void present(RewardCallback onReward);
  void fail(const AdError& error);
  void closed();
  void trace(const char* op) const;

  AdFormat m_format;
  std::string m_unit;
  AdOverlay* m_overlay = nullptr;
  bool m_used = false;
  bool m_destroyed = false;
};

}  // namespace engine
