/*
 * Keeps a banner's state (loaded, shown, destroyed) apart from its picture and brings the two
 * together in refresh(). A load waits out the network latency and ends in answer(), which updates
 * the state and the picture before it raises the event. Delayed steps hold weak pointers, so a
 * pending answer does not keep a dropped view alive.
 */
#include "platform/ads/BannerView.h"

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdsSdk.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/Application.h"

namespace engine {

// The constructor is private, so std::make_shared cannot reach it. The view must be owned by a
// shared_ptr, or weak_from_this() would give the callbacks nothing to lock.
std::shared_ptr<BannerView> BannerView::create(const std::string& unit, AdFormat size, AdPosition position) {
  auto view = std::shared_ptr<BannerView>(new BannerView(unit, size, position));
  view->trace("create");
  return view;
}

// A size other than MediumRectangle becomes Banner: Interstitial, for example, is stored and
// traced as Banner.
BannerView::BannerView(std::string unit, AdFormat size, AdPosition position)
    : m_unit(std::move(unit)),
      m_size(size == AdFormat::MediumRectangle ? size : AdFormat::Banner),
      m_position(position) {}

BannerView::~BannerView() {
  if (m_overlay) {
    m_overlay->onGone = nullptr;
    // While the scene tears everything down the picture goes with it.
    if (!m_overlay->gameObject().scene().clearing()) m_overlay->gameObject().destroy();
  }
}

void BannerView::loadAd(const AdRequest&) {
  if (m_destroyed) return;
  AdNetwork::request(m_size, m_unit, adPositionName(m_position));
  std::weak_ptr<BannerView> self = weak_from_this();
  AdsSdk::afterLatency([self] {
    // Reachability is read when the answer arrives, not when the ad was asked for. Offline, the &&
    // below skips fills().
    bool filled = Application::reachability() != Reachability::NotReachable;
    if (auto view = self.lock()) view->answer(filled && AdNetwork::fills(view->m_size, view->m_unit));
  });
}

void BannerView::answer(bool filled) {
  // A view destroyed while its request was pending changes nothing and raises neither event.
  if (m_destroyed) return;
  AdError error = Application::reachability() == Reachability::NotReachable ? AdNetwork::networkError()
                                                                            : AdNetwork::noFillError();
  // A failed request leaves the view with whatever it showed before, as a real view does.
  if (filled) m_loaded = true;
  trace(filled ? "loaded" : "failed");
  refresh();
  std::weak_ptr<BannerView> self = weak_from_this();
  AdsSdk::raise([self, filled, error] {
    auto view = self.lock();
    if (!view) return;
    if (filled)
      view->OnBannerAdLoaded.raise();
    else
      view->OnBannerAdLoadFailed.raise(error);
  });
}

void BannerView::show() {
  if (m_destroyed) return;
  m_shown = true;
  trace("show");
  refresh();
}

void BannerView::hide() {
  if (m_destroyed) return;
  m_shown = false;
  trace("hide");
  refresh();
}

void BannerView::setPosition(AdPosition position) {
  if (m_destroyed) return;
  m_position = position;
  trace("position");
  if (m_overlay) m_overlay->place(position);
}

// The flag is set before refresh(), so onScreen() is false and the picture is hidden; the
// destructor removes it.
void BannerView::destroy() {
  if (m_destroyed) return;
  trace("destroy");
  m_destroyed = true;
  refresh();
}

// The picture exists while the view is on screen, and goes with it.
void BannerView::refresh() {
  // m_shown starts true, so the first filled answer brings the picture up without a show(). With
  // no scene banner() gives null, and the next refresh() tries again.
  if (onScreen() && !m_overlay) {
    m_overlay = AdOverlay::banner(m_size, m_position);
    if (m_overlay)
      m_overlay->onGone = [self = weak_from_this()] {
        if (auto view = self.lock()) view->m_overlay = nullptr;
      };
  }
  if (m_overlay) m_overlay->setShown(onScreen());
}

void BannerView::trace(const char* op) const {
  AdNetwork::trace(op, m_size, m_unit, adPositionName(m_position));
}

}  // namespace engine
