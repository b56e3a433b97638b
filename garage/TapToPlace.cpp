#include "garage/TapToPlace.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "frame/HintHand.h"
#include "frame/SoundSetting.h"
#include "garage/ContactTargets.h"
#include "garage/DraggableTool.h"
#include "platform/canvas/Canvas.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Button.h"

using namespace engine;

namespace {

bool partOf(const GameObject& part, const GameObject& whole) {
  for (const GameObject* o = &part; o; o = o->parent())
    if (o == &whole) return true;
  return false;
}

Vec2 centre(const GameObject& object) {
  const RectTransform& t = object.transform();
  return t.transformPoint(t.localRect().center());
}

/// Shown and, with a collider, an enabled one: a finished object is hidden or has lost its collider.
bool usable(const GameObject* target) {
  if (!target || !target->activeInHierarchy()) return false;
  const auto* box = target->getComponent<BoxCollider>();
  return !box || box->enabled();
}

void visitShown(GameObject& object, const std::function<void(GameObject&)>& visit) {
  if (!object.activeInHierarchy()) return;
  visit(object);
  for (const auto& child : object.children()) visitShown(*child, visit);
}

/// The distance from a point to a target's rectangle, both in the canvas's own units.
float distance(const RectTransform& canvas, Vec2 point, const GameObject& target) {
  const RectTransform& t = target.transform();
  Rect r = t.localRect();
  float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
  for (Vec2 corner :
       {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}}) {
    Vec2 c = canvas.inverseTransformPoint(t.transformPoint(corner));
    left = std::min(left, c.x), right = std::max(right, c.x);
    bottom = std::min(bottom, c.y), top = std::max(top, c.y);
  }
  Vec2 outside{std::max({left - point.x, 0.0f, point.x - right}),
               std::max({bottom - point.y, 0.0f, point.y - top})};
  return outside.length();
}

bool near(Vec3 a, Vec3 b) { return (a - b).xy().length() < 1e-3f && std::abs(a.z - b.z) < 1e-3f; }

}  // namespace

TapToPlace::~TapToPlace() { grab(false); }

std::vector<TapToPlace::Aim> TapToPlace::aims() const {
  GameObject& thing = m_tool.gameObject();
  std::vector<Aim> found;
  visitShown(thing, [&](GameObject& part) {
    for (auto* handler : part.getComponents<Component>()) {
      auto* targets = dynamic_cast<ContactTargets*>(handler);
      if (!targets || !handler->enabled() || handler->destroyPending()) continue;
      for (GameObject* target : targets->contactTargets())
        if (usable(target)) found.push_back({target, &part});
    }
  });
  if (!found.empty()) return found;
  if (GameObject* place = m_tool.placeShownWhileHeld(); usable(place)) return {{place, &thing}};
  thing.scene().forEachObject([&](GameObject& object) {
    for (HintHand* hand : object.getComponents<HintHand>()) {
      auto start = std::find_if(hand->StartsOn.begin(), hand->StartsOn.end(), [&](const GameObject* s) {
        return s && s->activeInHierarchy() && partOf(*s, thing);
      });
      if (start == hand->StartsOn.end()) continue;
      GameObject* part = hand->Carries ? hand->Carries : *start;
      for (GameObject* target : hand->PointsAt)
        if (usable(target)) found.push_back({target, part});
    }
  });
  return found;
}

GameObject* TapToPlace::target() const { return m_tool.gameObject().scene().get(m_target); }

bool TapToPlace::liftsOnTap() const {
  if (!SoundSetting::tapToPlaceOn()) return false;
  if (PointerInput* input = PointerInput::current(); input && input->anyDown()) return false;
  GameObject& thing = m_tool.gameObject();
  if (!m_tool.isActiveAndEnabled()) return false;
  // A thing that is a button as well (a cap waiting to be opened) keeps its tap as a press of the button.
  if (auto* button = thing.getComponent<Button>();
      button && button->isActiveAndEnabled() && button->isInteractable())
    return false;
  return !aims().empty();
}

void TapToPlace::lift() {
  if (m_state == State::Off) {
    RectTransform& t = m_tool.transform();
    m_restScale = t.localScale();
    t.setLocalScale(m_restScale * kLiftedScale);
  }
  m_state = State::Lifted;
  m_target = {};
  grab(true);
}

void TapToPlace::end() {
  // Back to its size, unless what placed it gave it another (a part fitted onto its place).
  RectTransform& t = m_tool.transform();
  if (m_state != State::Off && near(t.localScale(), m_restScale * kLiftedScale)) t.setLocalScale(m_restScale);
  m_state = State::Off;
  m_target = {};
  m_part = {};
  m_targetsAtGlide.clear();
  grab(false);
}

void TapToPlace::putDown() { m_tool.letGo(); }

void TapToPlace::grab(bool on) {
  PointerInput* input = PointerInput::current();
  if (!input) return;
  if (!on) return input->clearGrab(this);
  // One thing is lifted at a time: another still lifted is put down first.
  if (auto* other = dynamic_cast<TapToPlace*>(input->grab()); other && other != this) other->putDown();
  input->setGrab(this);
}

bool TapToPlace::grabPointerDown(int, Vec2 screenPixels, int othersDown) {
  if (othersDown > 0) {
    putDown();
    return false;
  }
  // The thing itself takes its tap (a second tap puts it down, a drag carries it on), unless the tap
  // falls inside one of its targets that it lies over (a water gun resting above the foam).
  PointerInput* input = PointerInput::current();
  bool onThing = input && input->reaches(screenPixels, m_tool.gameObject());
  Aim aim{};
  if (aimAt(screenPixels, aim, onThing ? 0 : kReach)) {
    glideTo(aim);
    return true;
  }
  if (onThing) return false;
  putDown();
  return false;
}

void TapToPlace::grabReleased() { putDown(); }

bool TapToPlace::aimAt(Vec2 screenPixels, Aim& found, float reach) const {
  Canvas* host = m_tool.hostCanvas();
  if (!host) return false;
  const RectTransform& canvas = host->transform();
  Vec2 point = Canvas::screenToLocal(canvas, screenPixels);
  float best = reach;
  bool any = false;
  for (const Aim& aim : aims()) {
    float d = distance(canvas, point, *aim.target);
    if (d > best) continue;
    best = d, found = aim, any = true;
  }
  return any;
}

void TapToPlace::glideTo(const Aim& aim) {
  m_target = aim.target;
  m_part = aim.part;
  m_targetsAtGlide.clear();
  for (const Aim& a : aims()) m_targetsAtGlide.emplace_back(a.target);
  Vec3 at = m_tool.transform().position();
  m_from = {at.x, at.y};
  m_clock = 0;
  m_state = State::Gliding;
  grab(true);
  touchAfresh(*aim.part, *aim.target);
}

// A finger brings a thing onto what it already lay over by taking it off first; the glide does not,
// so a contact that counts only as it begins would never come. Leaving the world ends the contact
// at once; back in it, the contact begins again at the next step.
void TapToPlace::touchAfresh(GameObject& part, GameObject& target) {
  auto* own = part.getComponent<BoxCollider>();
  auto* theirs = target.getComponent<BoxCollider>();
  PhysicsWorld* world = PhysicsWorld::current();
  if (!own || !theirs || !own->enabled() || !world || !world->isTouching(*own, *theirs)) return;
  own->setEnabled(false);
  own->setEnabled(true);
}

bool TapToPlace::endPoint(Vec2& end) const {
  Scene& scene = m_tool.gameObject().scene();
  GameObject* target = scene.get(m_target);
  GameObject* part = scene.get(m_part);
  if (!target || !part) return false;
  Vec3 at = m_tool.transform().position();
  end = centre(*target) - (centre(*part) - Vec2{at.x, at.y});
  return true;
}

void TapToPlace::update() {
  if (m_state != State::Gliding && m_state != State::Working) return;
  GameObject* aimed = target();
  std::vector<Aim> now = aims();
  bool still = aimed && std::any_of(now.begin(), now.end(), [&](const Aim& a) { return a.target == aimed; });
  Vec2 end;
  if (!still || !endPoint(end)) return targetDone();
  if (m_state == State::Working) return m_tool.carryTo(end);
  m_clock += Time::deltaTime();
  float t = std::min(1.0f, m_clock / kGlideSeconds);
  m_tool.carryTo(m_from + (end - m_from) * evaluateEase(Ease::InOutSine, t));
  if (t >= 1) m_state = State::Working;
}

void TapToPlace::targetDone() {
  std::vector<Aim> now = aims();
  bool somewhereNew = std::any_of(now.begin(), now.end(), [&](const Aim& a) {
    return std::none_of(m_targetsAtGlide.begin(), m_targetsAtGlide.end(),
                        [&](const Ref<GameObject>& r) { return r.address() == a.target; });
  });
  if (!somewhereNew) return putDown();
  m_state = State::Lifted;
  m_target = {};
}
