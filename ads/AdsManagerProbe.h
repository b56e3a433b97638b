#pragma once

#include <string>

#include "platform/driver/AdsProbe.h"

class AdsManager;

/// Answers the script driver's ad queries for the live ad manager: what each
/// banner slot shows and which full-screen ad is up. It also tells the local
/// network which run setting decides each production unit (`ads.banner1` ...).
class AdsManagerProbe : public engine::AdsProbe {
 public:
  /// Installs the probe for this manager and describes its units to the network.
  static void install(AdsManager& manager);
  /// Removes the probe when it is this manager's.
  static void uninstall(AdsManager& manager);

  /// The unit on screen in slot "first", "second" or "medium", or "".
  std::string banner(const std::string& slot) const override;
  /// The format of the full-screen ad on screen, or "none".
  std::string fullscreenAd() const override;
  /// Presses the close button of the full-screen ad on screen; false when there is none to press yet.
  bool closeAd() override;

 private:
  AdsManager* m_manager = nullptr;
};
