#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdTypes.h"

namespace engine {

class AdOverlay;

/// A banner view of the SDK: a standard banner (drawn 512 x 80 canvas units)
/// or a medium rectangle (480 x 400) at one of the screen positions. It
/// shows nothing until an ad has loaded into it; while shown and loaded its
/// house ad is drawn above the game. Events run the bound handlers as the
/// SDK raises ad events (on the main thread once the game asked for that).
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  static std::shared_ptr<BannerView> create(const std::string& unit, AdFormat size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  AdEvent<> OnBannerAdLoaded;
  AdEvent<AdError> OnBannerAdLoadFailed;
  AdEvent<> OnAdFullScreenContentOpened;
  AdEvent<> OnAdFullScreenContentClosed;

  /// Asks the network for an ad; later exactly one of loaded or failed to load.
  void loadAd(const AdRequest& request);
  void show();
  void hide();
  void setPosition(AdPosition position);
  /// Removes the view from the screen for good; later calls do nothing.
  void destroy();

  const std::string& unit() const { return m_unit; }
  AdFormat size() const { return m_size; }
  AdPosition position() const { return m_position; }
  bool loaded() const { return m_loaded; }
  bool shown() const { return m_shown; }
  bool destroyed() const { return m_destroyed; }
  /// Shown with a loaded ad: its picture is on screen.
  bool onScreen() const { return m_shown && m_loaded && !m_destroyed; }

 private:
  BannerView(std::string unit, AdFormat size, AdPosition position);
  void answer(bool filled);
  void refresh();
  void trace(const char* op) const;

  std::string m_unit;
  AdFormat m_size;
  AdPosition m_position;
  AdOverlay* m_overlay = nullptr;
  bool m_loaded = false;
  bool m_shown = true;
  bool m_destroyed = false;
};

}  // namespace engine
