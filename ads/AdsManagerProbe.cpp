/*
 * Keeps one probe object for the whole process and points it at the live manager. Installing
 * registers that object with the engine and names the manager's production units to the ad
 * network; banner queries then read the manager's views directly, while full-screen queries and
 * closing go to the engine and need no manager.
 */
#include "ads/AdsManagerProbe.h"

#include "ads/AdsManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"

namespace {

AdsManagerProbe g_probe;

// The unit of whichever of the slot's two views is on screen, or "".
std::string onScreen(const AdsManager::BannerPtr& medium, const AdsManager::BannerPtr& low) {
  // The medium view wins should both be on screen.
  if (medium && medium->onScreen()) return medium->unit();
  if (low && low->onScreen()) return low->unit();
  return "";
}

void describe(const std::string& medium, const std::string& low, const std::string& setting) {
  engine::AdNetwork::describeUnit(medium, setting, false);
  engine::AdNetwork::describeUnit(low, setting, true);
}

}  // namespace

void AdsManagerProbe::install(AdsManager& manager) {
  g_probe.m_manager = &manager;
  engine::AdsProbe::install(&g_probe);
  // Test units are shared between slots: they follow only `ads` and the format's own setting.
  if (manager.Test_Ads) return;
  // Read once here, so ADMOB_ID has to be filled in before install is called.
  const AD_IDs& ids = manager.ADMOB_ID;
  describe(ids.Banner_1_ME, ids.Banner_1_LE, "ads.banner1");
  describe(ids.Banner_2_ME, ids.Banner_2_LE, "ads.banner2");
  describe(ids.Big_Banner_ME, ids.Big_Banner_LE, "ads.medium");
}

void AdsManagerProbe::uninstall(AdsManager& manager) {
  // A manager that isn't the installed one changes nothing, so a duplicate going away leaves the
  // live one connected.
  if (g_probe.m_manager != &manager) return;
  g_probe.m_manager = nullptr;
  // A probe installed by other code since then stays in place.
  if (engine::AdsProbe::current() == &g_probe) engine::AdsProbe::install(nullptr);
}

std::string AdsManagerProbe::banner(const std::string& slot) const {
  const AdsManager* m = m_manager;
  if (!m) return "";
  if (slot == "first") return onScreen(m->SmallBanner_L_Medium_Ecpm, m->SmallBanner_L_Low_ECPM);
  if (slot == "second") return onScreen(m->SmallBanner_R_Medium_Ecpm, m->SmallBanner_R_Low_ECPM);
  if (slot == "medium") return onScreen(m->MediumBannerMediumEcpm, m->MediumBannerLowEcpm);
  return "";
}

std::string AdsManagerProbe::fullscreenAd() const {
  engine::FullScreenAd* ad = engine::FullScreenAd::shown();
  return ad ? engine::adFormatName(ad->format()) : "none";
}

bool AdsManagerProbe::closeAd() { return engine::FullScreenAd::pressClose(); }
