#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// The ad formats of the SDK.
enum class AdFormat { Banner, MediumRectangle, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

/// Where a banner view sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, AutoRotation };

/// A plain ad request; the local network takes no options.
struct AdRequest {};

/// Tags the SDK puts on every ad request of the run (set before the first request).
struct RequestConfiguration {
  /// The app is directed at children: the network serves only ads fit for them.
  bool tagForChildDirectedTreatment = false;
  /// The user is under the age of consent.
  bool tagForUnderAgeOfConsent = false;
};

/// Why a load, or a show, failed.
struct AdError {
  int code = 0;
  std::string message;
  /// "Code: 3, Message: No fill." for the log.
  std::string text() const { return "Code: " + std::to_string(code) + ", Message: " + message; }
};

/// What a rewarded format pays out.
struct Reward {
  std::string type = "coins";
  double amount = 1;
};

/// Handlers bound to one event of an ad: each bound handler runs every time the ad reports it.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;
  void add(Handler handler) {
    if (handler) m_handlers.push_back(std::move(handler));
  }
  void raise(Args... args) const {
    auto handlers = m_handlers;  // a handler may bind more
    for (const Handler& h : handlers) h(args...);
  }
  size_t size() const { return m_handlers.size(); }

 private:
  std::vector<Handler> m_handlers;
};

const char* adFormatName(AdFormat format);
const char* adPositionName(AdPosition position);

}  // namespace engine
