/*
 * Builds and runs the visible part of an ad: a banner pinned to a screen position, or a
 * full-screen poster with a close button and, for rewarded formats, a countdown badge. Both kinds
 * start from a root canvas that survives scene loads and are filled in by the small helpers below.
 * A full-screen ad then runs on routines launched by start: one reveals the close button, the
 * other counts down to the reward. Close marks the overlay as closed, and the countdown checks
 * that mark after each wait.
 */
#include "platform/ads/AdOverlay.h"

#include "platform/ads/RoundedPanel.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Palette.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {

RESCUE_CLASS(AdOverlay) { RESCUE_METHOD(Close); }

namespace {

using namespace palette;

constexpr Vec2 kPosterSize{1280, 770};
constexpr float kRoundButton = 140;

GameObject* child(GameObject* parent, const char* name, Vec2 position, Vec2 size) {
  GameObject* o = parent->scene().createObject(name, parent);
  o->transform().sizeDelta = size;
  o->transform().setAnchoredPosition(position);
  return o;
}

Image* picture(GameObject* o, const std::string& sprite) {
  auto* image = o->addComponent<Image>();
  image->sprite = Sprite{sprite};
  image->preserveAspect = true;
  return image;
}

// A radius of half the side turns a square panel into a circle, which is how the close button and
// the countdown badge get their shape.
RoundedPanel* panel(GameObject* o, Color fill, float radius) {
  auto* p = o->addComponent<RoundedPanel>();
  p->color = fill;
  p->cornerRadius = radius;
  return p;
}

Text* label(GameObject* parent, const char* name, const std::string& text, Vec2 size, float fontSize) {
  auto* t = child(parent, name, {0, 0}, size)->addComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = kWhite;
  t->bold = true;
  // Text lets touches through, so a label never blocks what lies beneath it.
  t->raycastTarget = false;
  return t;
}

// A white bar turned about its centre: strokes of the close cross and the tick.
void bar(GameObject* parent, Vec2 position, Vec2 size, float degrees) {
  GameObject* o = child(parent, "Stroke", position, size);
  o->transform().setLocalEulerAngles({0, 0, degrees});
  auto* image = o->addComponent<Image>();
  image->color = kWhite;
  image->raycastTarget = false;
}

// The small "Ad" badge that marks every ad as one.
void adBadge(GameObject* parent, Vec2 position, float height) {
  // All measures scale with the height: at 64 the badge is 108.8 wide, with a corner radius of
  // about 21 and a font size of about 40.
  GameObject* badge = child(parent, "AdBadge", position, {height * 1.7f, height});
  panel(badge, kYellow, height / 3)->raycastTarget = false;
  badge->getComponent<RoundedPanel>()->outlineWidth = height / 12;
  label(badge, "Label", "Ad", {height * 1.5f, height}, height * 0.62f)->color = kInk;
}

const char* creative(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "house_ad_banner";
    case AdFormat::MediumRectangle:
      return "house_ad_medium";
    case AdFormat::Interstitial:
      return "house_ad_interstitial";
    case AdFormat::Rewarded:
    case AdFormat::RewardedInterstitial:
      return "house_ad_rewarded";
    case AdFormat::AppOpen:
      return "house_ad_app_open";
  }
  return "";
}

// Any format other than the medium rectangle gets the strip size.
Vec2 bannerSize(AdFormat format) {
  return format == AdFormat::MediumRectangle ? Vec2{480, 400} : Vec2{512, 80};
}

// x runs from 0 at the left to 1 at the right, y from 0 at the bottom to 1 at the top.
Vec2 anchorOf(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return {0.5f, 1};
    case AdPosition::Bottom:
      return {0.5f, 0};
    case AdPosition::TopLeft:
      return {0, 1};
    case AdPosition::TopRight:
      return {1, 1};
    case AdPosition::BottomLeft:
      return {0, 0};
    case AdPosition::BottomRight:
      return {1, 0};
    case AdPosition::Center:
      return {0.5f, 0.5f};
  }
  return {0.5f, 0.5f};
}

}  // namespace

// Returns null when there is no current scene manager; banner and fullScreen pass that null on, so
// their callers must check for it.
GameObject* AdOverlay::root(const char* name, int sortingOrder) {
  SceneManager* scenes = SceneManager::current();
  if (!scenes) return nullptr;
  GameObject* root = scenes->scene().createObject(name);
  auto* canvas = root->addComponent<Canvas>();
  canvas->sortingLayer = "Drag";
  canvas->sortingOrder = sortingOrder;
  root->dontDestroyOnLoad();
  return root;
}

AdOverlay* AdOverlay::banner(AdFormat format, AdPosition position) {
  GameObject* r = root("BannerAd", kBannerSortingOrder);
  if (!r) return nullptr;
  auto* overlay = r->addComponent<AdOverlay>();
  Vec2 size = bannerSize(format);
  overlay->m_picture = child(r, "BannerAdPicture", {0, 0}, size);
  picture(overlay->m_picture, creative(format));
  float badge = format == AdFormat::MediumRectangle ? 48 : 32;
  // Keeps the badge just inside the picture's top left corner. For the 512 by 80 strip its centre
  // is (-224, 17.6), which leaves 4.8 units at the left and 6.4 at the top.
  adBadge(overlay->m_picture, {-size.x / 2 + badge, size.y / 2 - badge * 0.7f}, badge);
  overlay->place(position);
  // A banner is built hidden and appears only once setShown(true) is called.
  overlay->setShown(false);
  return overlay;
}

AdOverlay* AdOverlay::fullScreen(AdFormat format) {
  GameObject* r = root("FullScreenAd", kFullScreenSortingOrder);
  if (!r) return nullptr;
  auto* overlay = r->addComponent<AdOverlay>();
  overlay->buildFullScreen(format);
  return overlay;
}

void AdOverlay::buildFullScreen(AdFormat format) {
  m_fullScreen = true;
  m_rewarded = format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
  GameObject& r = gameObject();
  // The shade covers the game and takes every touch that misses the buttons.
  GameObject* shade = child(&r, "AdShade", {0, 0}, {0, 0});
  // Anchors at opposite corners with a zero size delta stretch the shade over the whole canvas,
  // whatever the screen's shape.
  shade->transform().anchorMin = {0, 0};
  shade->transform().anchorMax = {1, 1};
  shade->addComponent<Image>()->color = kShade;

  m_picture = child(&r, "AdPicture", {0, 0}, kPosterSize);
  picture(m_picture, creative(format));
  adBadge(m_picture, {-kPosterSize.x / 2 + 90, -kPosterSize.y / 2 + 60}, 64);

  // Centred at (600, 345) with a radius of 70, the button reaches 30 units past the poster's right
  // and top edges.
  m_closeButton =
      child(&r, "AdClose", {kPosterSize.x / 2 - 40, kPosterSize.y / 2 - 40}, {kRoundButton, kRoundButton});
  panel(m_closeButton, kRed, kRoundButton / 2);
  bar(m_closeButton, {0, 0}, {86, 22}, 45);
  bar(m_closeButton, {0, 0}, {86, 22}, -45);
  m_closeButton->addComponent<Button>()->onClickListeners.push_back([this] { Close(); });
  // Hidden until closeLater reveals it; until then pressClose returns false.
  m_closeButton->setActive(false);

  if (!m_rewarded) return;
  m_countdownLeft = kRewardCountdown;
  GameObject* badge = child(&r, "AdCountdown", {-kPosterSize.x / 2 + 40, kPosterSize.y / 2 - 40},
                            {kRoundButton, kRoundButton});
  m_countdownBadge = panel(badge, kPurple, kRoundButton / 2);
  m_countdownBadge->raycastTarget = false;
  m_countdown = label(badge, "Seconds", std::to_string(static_cast<int>(kRewardCountdown)), {120, 120}, 76);
  m_tick = child(badge, "Tick", {0, 0}, {kRoundButton, kRoundButton});
  // The short stroke falls from about (-37, 9) to (-3, -25) and the long one rises from about
  // (-14, -27) to (42, 39), so they meet at the bottom of the tick.
  bar(m_tick, {-20, -8}, {48, 22}, -45);
  bar(m_tick, {14, 6}, {86, 22}, 50);
  m_tick->setActive(false);
}

void AdOverlay::place(AdPosition position) {
  if (!m_picture) return;
  RectTransform& t = m_picture->transform();
  // Sharing one point between anchors and pivot puts the picture's matching corner or edge on the
  // screen's. For TopRight all three are (1, 1), so a zero offset leaves the picture flush in that
  // corner, whatever its size.
  t.anchorMin = t.anchorMax = t.pivot = anchorOf(position);
  t.setAnchoredPosition({0, 0});
}

void AdOverlay::setShown(bool shown) { gameObject().setActive(shown); }

// False for banners, which have no close button, and also while the overlay itself is inactive.
bool AdOverlay::closeUp() const { return m_closeButton && m_closeButton->activeInHierarchy(); }

bool AdOverlay::pressClose() {
  if (!closeUp()) return false;
  Close();
  return true;
}

void AdOverlay::Close() {
  if (m_closed) return;
  // Set before onClose runs, so a second Close, even one made from inside that callback, returns
  // at once and onClose is called at most once.
  m_closed = true;
  gameObject().destroy();
  if (onClose) onClose();
}

void AdOverlay::start() {
  // Reads flags set by buildFullScreen, which must therefore have run before start does. Banners
  // need no routines.
  if (!m_fullScreen) return;
  startRoutine(closeLater());
  if (m_rewarded) startRoutine(countDown());
}

Routine AdOverlay::closeLater() {
  co_await WaitRealtime{kCloseDelay};
  m_closeButton->setActive(true);
}

// The seconds left stay on screen; at zero the badge turns green with a tick and the reward is paid. An ad
// closed earlier in the frame that ends the countdown is gone for the child: it pays nothing.
Routine AdOverlay::countDown() {
  while (m_countdownLeft > 0) {
    co_await WaitRealtime{1.0};
    if (m_closed) co_return;
    // The clamp matters for a fractional countdown: 2.5 goes to 1.5, 0.5 and then 0, which takes
    // three waits, and the text drops the fraction.
    m_countdownLeft = std::max(0.0, m_countdownLeft - 1.0);
    m_countdown->text = std::to_string(static_cast<int>(m_countdownLeft));
  }
  m_countdown->gameObject().setActive(false);
  m_countdownBadge->color = kGrassGreen;
  m_tick->setActive(true);
  if (onReward) onReward();
}

void AdOverlay::onDestroy() {
  // Runs on any destruction of the overlay, including one that did not go through Close and so
  // never called onClose.
  if (onGone) onGone();
}

}  // namespace engine
