/*
 * Checks how the ad network decides from the settings whether a request gets an ad, and which
 * strings it accepts as identifiers. A unit's own slot setting is asked first, then the one of its
 * format, then the general "ads" one; describeUnit() ties a unit to its slot and tells whether it
 * is the low one.
 */
#include "platform/ads/AdNetwork.h"
#include "tests/platform/ads/AdsFixture.h"

using engine::AdFormat;
using engine::AdNetwork;
using engine::Settings;

class AdNetworkTest : public AdsFixture {};

TEST_F(AdNetworkTest, FillFollowsTheUnitsSettingThenTheFormatsThenEverySlot) {
  // Described once for all cases: the descriptions have to outlast the Settings::reset() in the
  // loop.
  AdNetwork::describeUnit("medium-unit", "ads.banner1", false);
  AdNetwork::describeUnit("low-unit", "ads.banner1", true);
  struct Case {
    std::vector<std::pair<std::string, std::string>> settings;
    AdFormat format;
    std::string unit;
    bool fills;
  };
  // With "ads" at nofill and "ads.interstitial" at fill, the narrower setting wins and the ad
  // fills. "low" fills just the unit described with true, so medium-unit gets nothing.
  const Case cases[] = {
      {{}, AdFormat::Interstitial, "any", true},  // fill by default
      {{{"ads", "nofill"}}, AdFormat::Interstitial, "any", false},
      {{{"ads", "nofill"}, {"ads.interstitial", "fill"}}, AdFormat::Interstitial, "any", true},
      {{{"ads.interstitial", "nofill"}}, AdFormat::Rewarded, "any", true},
      {{{"ads.rewarded-interstitial", "nofill"}}, AdFormat::RewardedInterstitial, "any", false},
      {{{"ads.app-open", "nofill"}}, AdFormat::AppOpen, "any", false},
      {{{"ads.medium", "nofill"}}, AdFormat::MediumRectangle, "any", false},
      {{{"ads.banner1", "nofill"}}, AdFormat::Banner, "medium-unit", false},
      {{{"ads.banner1", "nofill"}}, AdFormat::Banner, "elsewhere", true},  // not the slot's unit
      {{{"ads.banner1", "low"}}, AdFormat::Banner, "medium-unit", false},
      {{{"ads.banner1", "low"}}, AdFormat::Banner, "low-unit", true},
      {{{"ads", "nofill"}}, AdFormat::Banner, "low-unit", false},       // no slot setting: every slot's
      {{{"ads", "sometimes"}}, AdFormat::Banner, "medium-unit", true},  // unknown: logged, fills
  };
  for (const Case& c : cases) {
    Settings::reset();
    for (const auto& [key, value] : c.settings) Settings::set(key, value);
    SCOPED_TRACE(c.unit + (c.settings.empty() ? "" : " " + c.settings.front().first));
    EXPECT_EQ(AdNetwork::fills(c.format, c.unit), c.fills);
  }
}

TEST_F(AdNetworkTest, TestUnitsHaveThePublishedForms) {
  // An app identifier has '~' between its digit groups; without that argument the check expects
  // '/'.
  EXPECT_TRUE(AdNetwork::isUnitIdentifier(AdNetwork::kTestAppId, '~'));
  for (const char* unit : {AdNetwork::kTestBanner, AdNetwork::kTestInterstitial, AdNetwork::kTestRewarded,
                           AdNetwork::kTestRewardedInterstitial, AdNetwork::kTestAppOpen})
    EXPECT_TRUE(AdNetwork::isUnitIdentifier(unit)) << unit;
  // In order: empty, groups too short, the app separator, a letter among the digits, a wrong
  // prefix, and eleven digits at the end where ten are expected.
  for (const char* bad : {"", "ca-app-pub-123/456", "ca-app-pub-0000000000000000~0000000001",
                          "ca-app-pub-000000000000000a/0000000001", "xa-app-pub-0000000000000000/0000000001",
                          "ca-app-pub-0000000000000000/00000000012"})
    EXPECT_FALSE(AdNetwork::isUnitIdentifier(bad)) << bad;
}
