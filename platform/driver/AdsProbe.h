#pragma once

#include <string>

namespace engine {

/// What the script driver asks of the ads SDK. The SDK installs its
/// implementation at start-up; without one the ad commands and queries stop
/// the script with "not available yet".
class AdsProbe {
 public:
  virtual ~AdsProbe() = default;
  /// The unit identifier shown in a banner slot ("first", "second", "medium"), or "" when none.
  virtual std::string banner(const std::string& slot) const = 0;
  /// The full-screen format on screen ("interstitial", "rewarded", ...), or "none".
  virtual std::string fullscreenAd() const = 0;
  /// Presses the close button of the full-screen ad on screen; false when none is shown.
  virtual bool closeAd() = 0;

  static AdsProbe* current();
  /// Installs the SDK's probe (null removes it); the caller keeps ownership.
  static void install(AdsProbe* probe);
};

}  // namespace engine
