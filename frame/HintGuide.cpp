#include "frame/HintGuide.h"

#include <algorithm>
#include <cstdio>

#include "frame/HintHand.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/PointerInput.h"

using namespace engine;

HintGuide* HintGuide::instance = nullptr;

RESCUE_CLASS(HintGuide) {
  RESCUE_SELF(instance);
  c.property("offTarget", &HintGuide::offTarget);
}

namespace {

std::string point(Vec2 p) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x + 0.0f, p.y + 0.0f);  // no "-0"
  return text;
}

}  // namespace

void HintGuide::pressHides(const std::function<void()>& hide) {
  HintGuide* guide = instance;
  if (!guide) return hide();
  std::vector<HintHand*> shown = guide->gameObject().scene().findComponents<HintHand>();
  if (guide->m_pressHidden.empty()) {
    guide->m_listsAtPress = guide->listSizes();
    guide->m_sceneChanged = false;
  }
  ++guide->m_pressing;
  hide();
  --guide->m_pressing;
  for (HintHand* hand : shown)
    if (!hand->isActiveAndEnabled()) guide->m_pressHidden.emplace_back(hand);
  guide->m_sinceRelease = -1;
}

void HintGuide::toolReleased() {
  if (instance && !instance->m_pressHidden.empty()) instance->m_sinceRelease = 0;
}

// Hands shown from the start (some may have been shown before the guide woke) are the first stage.
void HintGuide::start() {
  for (HintHand* hand : gameObject().scene().findComponents<HintHand>()) m_stage.emplace_back(hand);
  m_toCheck = m_stage;
  if (!m_stage.empty()) m_stageFrame = Time::frameCount();
}

void HintGuide::handShown(HintHand& hand) {
  if (m_acting) return;
  m_sceneChanged = true;
  forget(m_toCheck, hand);
  m_toCheck.emplace_back(&hand);
  if (m_stageFrame == Time::frameCount()) {
    forget(m_stage, hand);
    m_stage.emplace_back(&hand);
  } else {
    beginStage(hand);
  }
}

void HintGuide::handHidden(HintHand& hand) {
  if (m_acting || m_pressing) return;
  m_sceneChanged = true;
  forget(m_stage, hand);
  forget(m_pressHidden, hand);
  if (m_stage.empty() && !m_previousStage.empty() && !anyListShorter(m_listsAtStage)) takeStageBack();
}

// The scene hid its stage's last hand with nothing used up since the stage began (a person let go
// while carried goes back to the water): the stage before is the child's again, and its hands come
// back once the fingers have been off the screen for the return time.
void HintGuide::takeStageBack() {
  m_stage = std::move(m_previousStage);
  m_previousStage.clear();
  m_pressHidden = m_stage;
  m_listsAtPress = listSizes();
  m_sceneChanged = false;
  m_sinceRelease = 0;
}

void HintGuide::beginStage(HintHand& hand) {
  for (HintHand* older : gameObject().scene().findComponents<HintHand>())
    if (older != &hand) hide(*older);
  m_previousStage = std::move(m_stage);
  m_listsAtStage = listSizes();
  m_stage = {&hand};
  m_stageFrame = Time::frameCount();
  m_pressHidden.clear();
  m_sinceRelease = -1;
}

void HintGuide::update() {
  PointerInput* input = PointerInput::current();
  bool touching = input && input->anyDown();
  // A finger may be carrying what a hand starts on; its hands are checked once the screen is let go and
  // a tool let go has glided home.
  float dt = Time::deltaTime();
  m_untouched = touching ? 0 : std::min(m_untouched + dt, kSettleSeconds);
  if (m_untouched >= kSettleSeconds) {
    Scene& scene = gameObject().scene();
    for (const Ref<HintHand>& ref : m_toCheck)
      if (HintHand* hand = scene.get(ref); hand && hand->isActiveAndEnabled()) checkTarget(*hand);
    m_toCheck.clear();
  }
  if (m_sinceRelease >= 0 && !touching && (m_sinceRelease += dt) >= kReturnSeconds) {
    if (!m_sceneChanged && !anyListShorter(m_listsAtPress)) bringBack(m_pressHidden);
    m_pressHidden.clear();
    m_sinceRelease = -1;
  }
  if (idleFor(kIdleSeconds)) {
    bringBack(m_stage);
    m_pressHidden.clear();
    m_sinceRelease = -1;
  }
}

bool HintGuide::idleFor(float seconds) {
  PointerInput* input = PointerInput::current();
  long seen = input ? input->deliveredEvents() : 0;
  if (seen != m_inputSeen || (input && input->anyDown())) {
    m_inputSeen = seen;
    m_idle = 0;
    return false;
  }
  m_idle += Time::deltaTime();
  if (m_idle < seconds) return false;
  m_idle = 0;
  return true;
}

void HintGuide::bringBack(const Hands& hands) {
  ++m_acting;
  Scene& scene = gameObject().scene();
  for (const Ref<HintHand>& ref : Hands(hands))
    if (HintHand* hand = scene.get(ref); hand && !hand->isActiveAndEnabled() && hand->canShow())
      hand->replay();
  --m_acting;
}

void HintGuide::hide(HintHand& hand) {
  ++m_acting;
  hand.gameObject().setActive(false);
  --m_acting;
}

std::vector<HintGuide::ListSize> HintGuide::listSizes() const {
  std::vector<ListSize> sizes;
  gameObject().scene().forEachObject([&](GameObject& object) {
    for (auto& component : object.components()) {
      const ClassInfo* info = component->classInfo();
      if (!info) continue;
      for (const FieldInfo* field : info->allFields())
        if (field->list && !field->isStatic &&
            (field->kind == FieldKind::Object || field->kind == FieldKind::Component))
          sizes.push_back({component.get(), field, field->size(component.get())});
    }
  });
  return sizes;
}

bool HintGuide::anyListShorter(const std::vector<ListSize>& than) const {
  Scene& scene = gameObject().scene();
  return std::any_of(than.begin(), than.end(), [&](const ListSize& was) {
    Component* owner = scene.get(was.owner);
    return owner && was.field->size(owner) < was.size;
  });
}

// An aiming hand shown before what it names (in the same step) lays its drag out first.
void HintGuide::checkTarget(HintHand& hand) {
  hand.aim();
  if (hand.onTarget()) return;
  ++m_offTarget;
  auto first = [](const std::vector<GameObject*>& list) {
    return list.empty() || !list[0] ? std::string("nothing") : list[0]->path();
  };
  std::string from = hand.StartsOn.empty() ? "" : first(hand.StartsOn) + " -> ";
  std::string carried =
      hand.Carries ? " (taking " + hand.Carries->name + " to " + point(hand.carriedEnd()) + ")" : "";
  Log::write("hints", hand.gameObject().path() + ": the motion from " + point(hand.motionStart()) + " to " +
                          point(hand.motionEnd()) + carried + " misses " + from + first(hand.PointsAt));
}

void HintGuide::forget(Hands& hands, const HintHand& hand) {
  std::erase_if(hands, [&](const Ref<HintHand>& ref) { return ref.address() == &hand; });
}
