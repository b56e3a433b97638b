/*
 * Takes a full-screen ad from load to close and lets one be on screen at a time. load() creates
 * the ad when the network fills the request; present() opens the overlay and ties its callbacks to
 * the ad. g_shown owns the ad while it is up, so the game may drop its own pointer, and closed()
 * or the overlay's onGone lets go of it.
 */
#include "platform/ads/FullScreenAd.h"

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdsSdk.h"
#include "platform/services/Application.h"

namespace engine {

namespace {
// The ad on screen; it keeps itself alive until its picture goes.
std::shared_ptr<FullScreenAd> g_shown;
}  // namespace

void FullScreenAd::load(AdFormat format, const std::string& unit, const AdRequest&, LoadCallback onDone) {
  AdNetwork::request(format, unit);
  AdsSdk::afterLatency([format, unit, onDone = std::move(onDone)] {
    // One of the two is set when the callback is raised: an ad on success, an error otherwise.
    // Offline, fills() is not asked.
    std::shared_ptr<FullScreenAd> ad;
    std::optional<AdError> error;
    if (Application::reachability() == Reachability::NotReachable)
      error = AdNetwork::networkError();
    else if (!AdNetwork::fills(format, unit))
      error = AdNetwork::noFillError();
    else
      ad = std::shared_ptr<FullScreenAd>(new FullScreenAd(format, unit));
    AdNetwork::trace(ad ? "loaded" : "failed", format, unit);
    if (onDone) AdsSdk::raise([onDone, ad, error] { onDone(ad, error); });
  });
}

void FullScreenAd::loadAppOpen(const std::string& unit, ScreenOrientation, const AdRequest& request,
                               LoadCallback onDone) {
  load(AdFormat::AppOpen, unit, request, std::move(onDone));
}

// Without a reward callback the overlay's onReward stays unset, so a payout is neither traced nor
// raised.
void FullScreenAd::show() { present(nullptr); }
void FullScreenAd::show(RewardCallback onReward) { present(std::move(onReward)); }

void FullScreenAd::present(RewardCallback onReward) {
  if (!canShowAd())
    return fail({1, m_destroyed ? "The ad has been destroyed." : "The ad has already been shown."});
  if (g_shown) return fail({2, "Another full-screen ad is being shown."});
  m_overlay = AdOverlay::fullScreen(m_format);
  if (!m_overlay) return fail({3, "There is no screen to show the ad on."});
  // Set once the overlay exists, so a refusal with code 2 or 3 does not mark the ad as used.
  m_used = true;
  g_shown = shared_from_this();
  trace("show");
  std::weak_ptr<FullScreenAd> self = weak_from_this();
  m_overlay->onClose = [self] {
    if (auto ad = self.lock()) ad->closed();
  };
  // After closed() has released g_shown, another ad may be up before this picture goes; the
  // comparison keeps that one from being released. The locked pointer keeps this ad alive through
  // the reset.
  m_overlay->onGone = [self] {
    auto ad = self.lock();
    if (!ad) return;
    ad->m_overlay = nullptr;
    if (g_shown == ad) g_shown.reset();
  };
  // Traced from copies: the payout is traced even when the game has already let go of the ad.
  if (onReward)
    m_overlay->onReward = [format = m_format, unit = m_unit, onReward = std::move(onReward)] {
      AdNetwork::trace("reward", format, unit);
      AdsSdk::raise([onReward] { onReward(Reward{}); });
    };
  // Raised last, so a handler that runs at once already finds this ad in shown().
  AdsSdk::raise([self] {
    if (auto ad = self.lock()) ad->OnAdFullScreenContentOpened.raise();
  });
}

void FullScreenAd::fail(const AdError& error) {
  AdNetwork::trace("show-failed", m_format, m_unit);
  AdsSdk::raise([self = weak_from_this(), error] {
    if (auto ad = self.lock()) ad->OnAdFullScreenContentFailed.raise(error);
  });
}

void FullScreenAd::closed() {
  trace("close");
  // g_shown may be the last owner besides the caller. The event holds a strong pointer, so the ad
  // lives until its closed handlers have run; a weak one could lose the event.
  std::shared_ptr<FullScreenAd> keep = shared_from_this();
  if (g_shown == keep) g_shown.reset();
  AdsSdk::raise([keep] { keep->OnAdFullScreenContentClosed.raise(); });
}

// Marks the ad and leaves the overlay alone: a picture on screen stays until it is closed or torn
// down.
void FullScreenAd::destroy() {
  if (m_destroyed) return;
  m_destroyed = true;
  trace("destroy");
}

std::string FullScreenAd::responseInfo() const {
  return std::string("{ network: local, format: ") + adFormatName(m_format) + ", unit: " + m_unit + " }";
}

void FullScreenAd::trace(const char* op) const { AdNetwork::trace(op, m_format, m_unit); }

FullScreenAd* FullScreenAd::shown() { return g_shown.get(); }

bool FullScreenAd::pressClose() { return g_shown && g_shown->m_overlay && g_shown->m_overlay->pressClose(); }

// A result of 0 has two meanings: no ad picture is up, or the countdown has nothing left.
double FullScreenAd::rewardCountdown() {
  return g_shown && g_shown->m_overlay ? g_shown->m_overlay->countdownLeft() : 0;
}

}  // namespace engine
