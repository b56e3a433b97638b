#pragma once

#include <functional>

#include "platform/ads/AdTypes.h"
#include "platform/core/Behaviour.h"

namespace engine {

class Text;
class RoundedPanel;

/// An ad's picture above the game, on its own screen canvas (sorting layer
/// "Drag", above every canvas of the game) that survives scene loads: a house
/// ad of the app (the content sprite "house_ad_<format>") with an "Ad" badge.
/// Banners take the touches on their rectangle and lead nowhere. Full-screen
/// ads cover the screen and take every touch; their close button (140 units)
/// comes up after kCloseDelay seconds of real time, and the rewarded formats
/// count down kRewardCountdown seconds before they pay out.
class AdOverlay : public Behaviour {
 public:
  static constexpr int kBannerSortingOrder = 31000;
  static constexpr int kFullScreenSortingOrder = 32000;
  static constexpr double kCloseDelay = 2.0;
  static constexpr double kRewardCountdown = 5.0;

  /// A banner's picture, hidden; null when no scene runs.
  static AdOverlay* banner(AdFormat format, AdPosition position);
  /// A full-screen ad's picture, shown; null when no scene runs.
  static AdOverlay* fullScreen(AdFormat format);

  /// Moves a banner's picture to a position of the screen.
  void place(AdPosition position);
  void setShown(bool shown);
  /// Presses the close button: false while it is not up.
  bool pressClose();
  bool closeUp() const;
  /// Seconds until a rewarded format pays out (0 once it has).
  double countdownLeft() const { return m_countdownLeft; }

  /// Run once: the close button was pressed; the countdown ended; the picture went (closed or torn down).
  std::function<void()> onClose;
  std::function<void()> onReward;
  std::function<void()> onGone;

  void Close();
  void start() override;
  void onDestroy() override;

 private:
  static GameObject* root(const char* name, int sortingOrder);
  void buildFullScreen(AdFormat format);
  Routine closeLater();
  Routine countDown();

  GameObject* m_picture = nullptr;
  GameObject* m_closeButton = nullptr;
  Text* m_countdown = nullptr;
  RoundedPanel* m_countdownBadge = nullptr;
  GameObject* m_tick = nullptr;
  bool m_rewarded = false;
  bool m_fullScreen = false;
  bool m_closed = false;
  double m_countdownLeft = 0;
};

}  // namespace engine
