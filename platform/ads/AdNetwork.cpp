/*
 * Decides from the run settings whether an ad request fills, and writes trace events and log lines
 * about ad activity. Described units sit in one map shared by the whole process; fills looks there
 * first to learn which setting to read, and falls back to the general "ads" setting. A unit
 * therefore has to be described before its own setting can count. Recording a load and asking
 * whether it fills are separate steps: request does not return or store an outcome.
 */
#include "platform/ads/AdNetwork.h"

#include <cctype>
#include <map>
#include <set>

#include "platform/ads/MobileAds.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Trace.h"

namespace engine {

// formatSetting appends these words to "ads." to form a setting key, so changing one changes which
// run setting is read as well as the traced text.
const char* adFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::MediumRectangle:
      return "medium";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::RewardedInterstitial:
      return "rewarded-interstitial";
    case AdFormat::AppOpen:
      return "app-open";
  }
  return "";
}

const char* adPositionName(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return "top";
    case AdPosition::Bottom:
      return "bottom";
    case AdPosition::TopLeft:
      return "top-left";
    case AdPosition::TopRight:
      return "top-right";
    case AdPosition::BottomLeft:
      return "bottom-left";
    case AdPosition::BottomRight:
      return "bottom-right";
    case AdPosition::Center:
      return "centre";
  }
  return "";
}

namespace {

struct UnitSetting {
  std::string setting;
  bool lowTier = false;
};

// A function-local static is built on first use, so a unit can be described before this file's
// other statics are ready.
std::map<std::string, UnitSetting>& units() {
  static std::map<std::string, UnitSetting> u;
  return u;
}

// The format's own setting; standard banners have none (their slots are described units).
std::string formatSetting(AdFormat format) {
  if (format == AdFormat::Banner) return "";
  return std::string("ads.") + adFormatName(format);
}

// The tier matters only for "low": a low-tier unit then fills and others do not, including units
// that were never described. An unknown value counts as a fill and is logged once for each key and
// value pair.
bool answer(const std::string& key, const std::string& value, bool lowTier) {
  if (value == "fill") return true;
  if (value == "nofill") return false;
  if (value == "low") return lowTier;
  static std::set<std::string> warned;
  if (warned.insert(key + "=" + value).second)
    Log::write("ads", "unknown setting " + key + "=" + value + " (fill, nofill or low); using fill");
  return true;
}

}  // namespace

void AdNetwork::describeUnit(const std::string& unit, const std::string& setting, bool lowTier) {
  units()[unit] = {setting, lowTier};
}

bool AdNetwork::fills(AdFormat format, const std::string& unit) {
  auto described = units().find(unit);
  // A described unit's setting replaces the format's key instead of adding to it. With
  // "ads.banner1" described but unset, "ads" decides next; an undescribed banner has an empty key
  // and goes straight to "ads".
  std::string key = described != units().end() ? described->second.setting : formatSetting(format);
  bool lowTier = described != units().end() && described->second.lowTier;
  std::string everySlot = Settings::get("ads", "fill");
  if (!key.empty() && !Settings::get(key).empty()) return answer(key, Settings::get(key), lowTier);
  return answer("ads", everySlot, lowTier);
}

AdError AdNetwork::noFillError() { return {3, "No fill."}; }
AdError AdNetwork::networkError() { return {2, "Network error."}; }

bool AdNetwork::isUnitIdentifier(const std::string& id, char separator) {
  const std::string prefix = "ca-app-pub-";
  // The length must be 11 + 16 + 1 + 10 = 38, so the separator belongs at index 27 and the loop
  // can demand digits everywhere else after the prefix.
  if (id.size() != prefix.size() + 16 + 1 + 10 || !id.starts_with(prefix)) return false;
  for (size_t i = prefix.size(); i < id.size(); ++i) {
    // The cast is needed because isdigit is undefined for negative char values.
    bool digit = std::isdigit(static_cast<unsigned char>(id[i]));
    if (i == prefix.size() + 16 ? id[i] != separator : !digit) return false;
  }
  return true;
}

void AdNetwork::trace(const std::string& op, AdFormat format, const std::string& unit,
                      const std::string& position) {
  trace(op, std::string(adFormatName(format)), unit, position);
}

void AdNetwork::trace(const std::string& op, const std::string& format, const std::string& unit,
                      const std::string& position) {
  Trace::event("ad", {{"op", op}, {"format", format}, {"unit", unit}, {"position", position}});
}

void AdNetwork::request(AdFormat format, const std::string& unit, const std::string& position) {
  trace("load", format, unit, position);
  const RequestConfiguration& tags = MobileAds::requestConfiguration();
  Log::write("ads", "request for " + unit + ": " + (tags.tagForChildDirectedTreatment ? "" : "not ") +
                        "child-directed, " + (tags.tagForUnderAgeOfConsent ? "" : "not ") +
                        "under age of consent");
}

// Afterwards units answer to their format's setting again until they are described anew.
void AdNetwork::reset() { units().clear(); }

}  // namespace engine
