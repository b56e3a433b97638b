#include "frame/HintHand.h"

#include <algorithm>
#include <cmath>

#include "frame/HintGuide.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/PresetAnimation.h"

using namespace engine;

RESCUE_CLASS(HintHand) {
  RESCUE_FIELD(PointsAt);
  RESCUE_FIELD(StartsOn);
  RESCUE_FIELD(Carries);
  RESCUE_FIELD(Aims);
  RESCUE_METHOD(replay);
  c.property("onTarget", &HintHand::onTarget);
  c.validate(&HintHand::check);
}

namespace {

// The fingertip of the hand picture, as a share of its rectangle from the lower left corner.
constexpr Vec2 kFingertip{0.407f, 0.96f};
// An aiming hand's drag, played over and over.
constexpr float kAimedDragSeconds = 1.4f;

Vec2 centre(const GameObject& object) {
  const RectTransform& t = object.transform();
  return t.transformPoint(t.localRect().center());
}

bool partOf(const GameObject& part, const GameObject& whole) {
  for (const GameObject* o = &part; o; o = o->parent())
    if (o == &whole) return true;
  return false;
}

bool inside(const GameObject& target, Vec2 world) {
  const RectTransform& t = target.transform();
  return t.localRect().contains(t.inverseTransformPoint(world));
}

}  // namespace

// A hand off any canvas (its template loaded on its own) shows nothing and needs no target.
std::string HintHand::check() {
  if (!gameObject().parent()) return "";
  if (PointsAt.empty())
    return "PointsAt: name what the hint's motion ends on (the button, the fire, the place)";
  if (Carries && (StartsOn.empty() || std::any_of(StartsOn.begin(), StartsOn.end(), [&](const GameObject* o) {
                    return !o || !partOf(*Carries, *o);
                  })))
    return "Carries: " + Carries->path() + " is not a part of every thing the motion starts on (StartsOn)";
  return "";
}

GameObject* HintHand::shown(const std::vector<GameObject*>& alternatives) {
  for (GameObject* object : alternatives)
    if (object && object->activeInHierarchy()) return object;
  return nullptr;
}

// A hand wakes when it is first shown, before its motion plays: that is its rest. An aiming drag
// plays its own move in place of its presets; an aiming tap keeps its nod.
void HintHand::awake() {
  m_restPosition = transform().localPosition();
  m_restScale = transform().localScale();
  if (Aims && !StartsOn.empty())
    for (PresetAnimation* motion : gameObject().getComponents<PresetAnimation>()) motion->setEnabled(false);
}

void HintHand::onEnable() {
  m_aimedClock = 0;
  if (Aims) aim();
  if (HintGuide::instance) HintGuide::instance->handShown(*this);
}

void HintHand::update() {
  if (!Aims) return;
  m_aimedClock = std::fmod(m_aimedClock + Time::deltaTime(), kAimedDragSeconds);
  aim();
}

void HintHand::onDisable() {
  if (HintGuide::instance && !gameObject().scene().clearing()) HintGuide::instance->handHidden(*this);
}

Vec2 HintHand::fingertipOffset() const {
  const RectTransform& t = transform();
  Rect r = t.localRect();
  Vec2 tip{r.x + r.w * kFingertip.x, r.y + r.h * kFingertip.y};
  return Affine::trs({}, t.localEulerAngles().z, {m_restScale.x, m_restScale.y}).apply(tip);
}

Vec2 HintHand::fingertip(Vec3 localPosition, Vec3 localScale) const {
  const RectTransform& t = transform();
  Rect r = t.localRect();
  Vec2 tip{r.x + r.w * kFingertip.x, r.y + r.h * kFingertip.y};
  Affine pose =
      Affine::trs({localPosition.x, localPosition.y}, t.localEulerAngles().z, {localScale.x, localScale.y});
  Vec2 inParent = pose.apply(tip);
  const RectTransform* parent = t.parent();
  return parent ? parent->transformPoint(inParent) : inParent;
}

Vec2 HintHand::inParent(Vec2 world) const {
  const RectTransform* parent = transform().parent();
  return parent ? parent->inverseTransformPoint(world) : world;
}

Vec2 HintHand::motionStart() const { return fingertip(m_restPosition, m_restScale); }

Vec2 HintHand::motionEnd() const {
  Vec3 position = m_restPosition + m_aimedMove, scale = m_restScale;
  for (const PresetAnimation* motion : gameObject().getComponents<PresetAnimation>()) {
    if (!motion->enabled()) continue;
    Vec3 to = motion->endValue;
    if (motion->animationType == PresetAnimation::Type::LocalMove)
      position = motion->relative ? position + to : to;
    else if (motion->animationType == PresetAnimation::Type::Scale)
      scale = motion->relative ? scale + to : to;
  }
  return fingertip(position, scale);
}

// The carried part keeps its offset from the finger, which holds the dragged thing at the motion's start.
Vec2 HintHand::carriedEnd() const {
  Vec2 end = motionEnd();
  return Carries ? end + (centre(*Carries) - motionStart()) : end;
}

bool HintHand::onTarget() const {
  return anyShownContains(StartsOn.empty() ? PointsAt : StartsOn, motionStart()) &&
         anyShownContains(PointsAt, carriedEnd());
}

bool HintHand::canShow() const {
  const GameObject* parent = gameObject().parent();
  return (!parent || parent->activeInHierarchy()) && shown(PointsAt) && (StartsOn.empty() || shown(StartsOn));
}

bool HintHand::anyShownContains(const std::vector<GameObject*>& alternatives, Vec2 world) {
  return std::any_of(alternatives.begin(), alternatives.end(), [&](const GameObject* object) {
    return object && object->activeInHierarchy() && inside(*object, world);
  });
}

void HintHand::replay() {
  gameObject().setActive(true);
  m_aimedClock = 0;
  if (Aims) return aim();
  for (PresetAnimation* motion : gameObject().getComponents<PresetAnimation>()) motion->restart();
}

// The fingertip starts on the centre of the thing to touch and moves it so that the carried part
// (or the fingertip) ends on the centre of the target; laid out anew each frame, so the drag
// follows them when they move (a truck still rolling to a stop, a hook dropped half-way). A tap
// (nothing to touch but the target) stands on the target and nods.
void HintHand::aim() {
  const GameObject* from = touched();
  const GameObject* to = target();
  if (!Aims || !from || !to) return;
  Vec2 fromCentre = centre(*from);
  Vec2 carried = Carries ? centre(*Carries) - fromCentre : Vec2{};
  Vec2 start = inParent(fromCentre), end = inParent(centre(*to) - carried);
  Vec2 tipAtOrigin = fingertipOffset();
  m_restPosition = {start.x - tipAtOrigin.x, start.y - tipAtOrigin.y, m_restPosition.z};
  m_aimedMove = {end.x - start.x, end.y - start.y, 0};
  float progress =
      m_aimedMove == Vec3{} ? 0 : evaluateEase(Ease::InOutSine, m_aimedClock / kAimedDragSeconds);
  transform().setLocalPosition(m_restPosition + m_aimedMove * progress);
}
