#pragma once

#include <string>

#include "platform/ads/AdTypes.h"

namespace engine {

/// Our local ad network: it answers every load request after the `ad-latency`
/// and decides from the run settings whether the request fills. `ads` sets
/// every unit (fill or nofill); a format's own setting (`ads.interstitial`,
/// `ads.rewarded`, `ads.rewarded-interstitial`, `ads.app-open`, `ads.medium`)
/// overrides it, and a unit described to the network follows its own setting
/// (`ads.banner1` ...), where `low` fills only the low-eCPM unit of the slot.
class AdNetwork {
 public:
  // The network's published test identifiers: always accepted, in the forms of real units.
  static constexpr const char* kTestAppId = "ca-app-pub-0000000000000000~0000000000";
  static constexpr const char* kTestBanner = "ca-app-pub-0000000000000000/0000000001";
  static constexpr const char* kTestInterstitial = "ca-app-pub-0000000000000000/0000000002";
  static constexpr const char* kTestRewarded = "ca-app-pub-0000000000000000/0000000003";
  static constexpr const char* kTestRewardedInterstitial = "ca-app-pub-0000000000000000/0000000004";
  static constexpr const char* kTestAppOpen = "ca-app-pub-0000000000000000/0000000005";

  /// Tells the network which run setting decides a unit's fill, and whether it is its slot's low-eCPM unit.
  static void describeUnit(const std::string& unit, const std::string& setting, bool lowTier);
  /// Whether a request of that format for the unit fills now.
  static bool fills(AdFormat format, const std::string& unit);
  /// The error a request gets when it does not fill, or when the internet is out of reach.
  static AdError noFillError();
  static AdError networkError();
  /// True for "ca-app-pub-" followed by 16 digits, a separator and 10 digits.
  static bool isUnitIdentifier(const std::string& id, char separator = '/');

  /// A load request reaching the network: traced as "load" and logged with the tags the
  /// SDK's request configuration puts on it.
  static void request(AdFormat format, const std::string& unit, const std::string& position = "");
  /// Traces an `ad` event of the run: {op, format, unit, position}.
  static void trace(const std::string& op, AdFormat format, const std::string& unit,
                    const std::string& position = "");
  /// The same for steps of no ad format ("" for initialisation, "consent" for the consent service).
  static void trace(const std::string& op, const std::string& format, const std::string& unit = "",
                    const std::string& position = "");

  /// Forgets the described units (tests, a new run).
  static void reset();
};

}  // namespace engine
