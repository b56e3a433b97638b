#include "frame/HintHand.h"

#include <algorithm>

#include "frame/HintGuide.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Scene.h"
#include "platform/tween/PresetAnimation.h"

using namespace engine;

RESCUE_CLASS(HintHand) {
  RESCUE_FIELD(PointsAt);
  RESCUE_FIELD(StartsOn);
  RESCUE_METHOD(replay);
  c.property("onTarget", &HintHand::onTarget);
  c.validate(&HintHand::check);
}

namespace {

// The fingertip of the hand picture, as a share of its rectangle from the lower left corner.
constexpr Vec2 kFingertip{0.407f, 0.96f};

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
  return "";
}

GameObject* HintHand::shown(const std::vector<GameObject*>& alternatives) {
  for (GameObject* object : alternatives)
    if (object && object->activeInHierarchy()) return object;
  return nullptr;
}

// A hand wakes when it is first shown, before its motion plays: that is its rest.
void HintHand::awake() {
  m_restPosition = transform().localPosition();
  m_restScale = transform().localScale();
}

void HintHand::onEnable() {
  if (HintGuide::instance) HintGuide::instance->handShown(*this);
}

void HintHand::onDisable() {
  if (HintGuide::instance && !gameObject().scene().clearing()) HintGuide::instance->handHidden(*this);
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

Vec2 HintHand::motionStart() const { return fingertip(m_restPosition, m_restScale); }

Vec2 HintHand::motionEnd() const {
  Vec3 position = m_restPosition, scale = m_restScale;
  for (const PresetAnimation* motion : gameObject().getComponents<PresetAnimation>()) {
    Vec3 to = motion->endValue;
    if (motion->animationType == PresetAnimation::Type::LocalMove)
      position = motion->relative ? position + to : to;
    else if (motion->animationType == PresetAnimation::Type::Scale)
      scale = motion->relative ? scale + to : to;
  }
  return fingertip(position, scale);
}

bool HintHand::onTarget() const {
  return anyShownContains(StartsOn.empty() ? PointsAt : StartsOn, motionStart()) &&
         anyShownContains(PointsAt, motionEnd());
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
  for (PresetAnimation* motion : gameObject().getComponents<PresetAnimation>()) motion->restart();
}
