/*
 * Turns pointer events into the press, move and release of one UI element. A press saves where the
 * element stood and runs the component's own `pressed`; drag events then shift it, and lifting the
 * finger either leaves it lifted for `TapToPlace` or goes through `letGo`, which undoes the press
 * and may send it home. The saved start must be taken before anything moves the element, so
 * `pickUp` comes before the grab at the pivot. Two flags, `m_dragged` and `m_tapTaken`, tell a tap
 * from a drag and a new press from the retaking of a lifted element.
 */
#include "garage/DraggableTool.h"

#include <algorithm>

#include "frame/HintGuide.h"
#include "frame/HintHands.h"
#include "frame/SoundManager.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"

using namespace engine;
using Tool = DraggableTool;

RESCUE_ENUM(Tool::Indicator, "Indicator", {{"No", 0}, {"Yes", 1}});
RESCUE_ENUM(Tool::GrabPoint, "GrabPoint", {{"AnyWhere", 0}, {"Pivot", 1}});
RESCUE_ENUM(Tool::Clamping, "Clamping", {{"Clamp", 0}, {"NonClamp", 1}});
RESCUE_ENUM(Tool::OnUpPosition, "OnUpPosition", {{"CurrentPosition", 0}, {"StartPosition", 1}});
RESCUE_ENUM(Tool::PositionType, "PositionType", {{"Position", 0}, {"LocalPosition", 1}});
RESCUE_ENUM(Tool::Movement, "Movement", {{"Smooth", 0}, {"Fast", 1}});

RESCUE_CLASS(DraggableTool) {
  RESCUE_FIELD(Indicate);
  RESCUE_FIELD(EnableIndicator);
  RESCUE_FIELD(GrabArea);
  RESCUE_FIELD(MovetoStart);
  RESCUE_FIELD(ClampType);
  RESCUE_FIELD(Position);
  RESCUE_FIELD(Type);
  RESCUE_FIELD(X1);
  RESCUE_FIELD(X2);
  RESCUE_FIELD(Y1);
  RESCUE_FIELD(Y2);
  RESCUE_FIELD(Z);
  RESCUE_FIELD(canvas);
  RESCUE_FIELD(isFront);
  RESCUE_FIELD(Animbool);
  RESCUE_FIELD(scale);
  // Working state, read-only for the driver.
  c.property("RT", &Tool::rectObject);
  c.property("canvasgroup", &Tool::canvasGroup);
  c.property("StartPosition", &Tool::startPosition);
  c.property("StartRotation", &Tool::startRotation);
  c.property("LocalPosition", &Tool::localStartPosition);
  c.property("TapState", &Tool::tapState);
  c.property("TapTargets", &Tool::tapTargets);
}

namespace {
constexpr Vec3 kPulseUp{1.3f, 1.3f, 0};
constexpr Vec3 kPulseGentle{1.1f, 1.1f, 0};
}  // namespace

GameObject* DraggableTool::rectObject() const { return RT ? &RT->gameObject() : nullptr; }

// Waits two seconds, then grows for one and shrinks for one without end, until `pickUp` or
// `onDisable` kills the transform's tweens.
void DraggableTool::pulse(Vec3 to) {
  Tweens::scale(transform(), to, 1).setDelay(2).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
}

void DraggableTool::start() {
  if (Animbool) pulse(kPulseUp);
  // `scale` works as a switch here: 1 asks for the gentle pulse, other values for none.
  if (scale == 1) pulse(kPulseGentle);
}

void DraggableTool::update() { m_tap.update(); }

int DraggableTool::tapTargets() const { return static_cast<int>(m_tap.aims().size()); }

std::string DraggableTool::tapState() const {
  switch (m_tap.state()) {
    case TapToPlace::State::Lifted:
      return "Lifted";
    case TapToPlace::State::Gliding:
      return "Gliding";
    case TapToPlace::State::Working:
      return "Working";
    default:
      return "Off";
  }
}

void DraggableTool::onEnable() {
  RT = &transform();
  canvasgroup = gameObject().getComponent<CanvasGroup>();
  // Set again on enabling because a drag cut short by a disable leaves it off.
  if (canvasgroup) canvasgroup->blocksRaycasts = true;
}

// A disable in mid-hold cleans up without `released` or the return to the start; a smooth return
// under way is stopped too.
void DraggableTool::onDisable() {
  m_tap.end();
  removeFrontCanvas();
  Tweens::kill(transform());
}

void DraggableTool::onBeginDrag(const PointerEvent&) {
  m_dragged = true;
  // Lets pointer hits reach what lies under the element while it is dragged.
  if (canvasgroup) canvasgroup->blocksRaycasts = false;
}

void DraggableTool::onEndDrag(const PointerEvent&) {
  if (canvasgroup) canvasgroup->blocksRaycasts = true;
}

void DraggableTool::onDrag(const PointerEvent& e) {
  Canvas* host = hostCanvas();
  // Pointer movement is in screen pixels and the anchored position in canvas units: 30 pixels at a
  // scale factor of 1.5 move the element 20 units.
  float s = host ? host->scaleFactor() : 1.0f;
  RT->setAnchoredPosition(RT->anchoredPosition() + e.deltaUp() / s);
  if (ClampType == Clamping::Clamp) clampPosition();
}

void DraggableTool::onPointerDown(const PointerEvent& e) {
  m_dragged = false;
  // Lifted by a tap, the thing is pressed already: the finger takes it where it is.
  m_tapTaken = m_tap.active();
  // A second full press would save the lifted place as the start and run `pressed` again with no
  // `released` between.
  if (m_tapTaken) return m_tap.end();
  SoundManager::effect(&SoundManager::ItemPickSound);
  // Must precede the grab at the pivot, or the finger's place would be saved as the start.
  pickUp();
  if (hidesHintHands()) hideHintHands();
  pressed();
  if (GrabArea == GrabPoint::Pivot) grabAtPivot(e.position);
  if (isFront) bringToFront();
}

void DraggableTool::onPointerUp(const PointerEvent& e) {
  // Only a plain tap lifts. A cancelled pointer, a drag, or a finger that took an already lifted
  // element lets go.
  if (!e.cancelled && !m_dragged && !m_tapTaken && m_tap.liftsOnTap()) return m_tap.lift();
  letGo();
}

// Also called from outside the pointer events, so it clears the tap state itself. The rotation is
// restored before `released`, and the way home starts after it.
void DraggableTool::letGo() {
  m_tap.end();
  m_tapTaken = false;
  SoundManager::effect(&SoundManager::ItemPickSound);
  turnBack();
  released();
  if (isFront) removeFrontCanvas();
  returnToStart();
  HintGuide::toolReleased();
}

void DraggableTool::pickUp() {
  RectTransform& t = transform();
  // Caught on its way home the tool keeps its home: taking a spot on the way, a tool pressed again and
  // again as it glides back would creep off its place, to a screen edge or under another control.
  m_caughtReturning = Time::time() < m_returnEndsAt;
  if (!m_caughtReturning) {
    StartRotation = t.rotation();
    StartPosition = t.position();
    LocalPosition = t.localPosition();
  }
  // Stops the idle pulse and a return under way, which would pull against the finger.
  Tweens::kill(t);
  t.setRotation(0);
}

void DraggableTool::turnBack() {
  transform().setRotation(StartRotation);
  if (Animbool) pulse(m_releasePulse);
}

void DraggableTool::hideHintHands() {
  HintGuide::pressHides([this] {
    for (HintHands* controller : gameObject().scene().findComponents<HintHands>())
      controller->Hand_IndicationMethod();
  });
}

void DraggableTool::carryTo(Vec2 world) {
  RectTransform& t = transform();
  t.setPosition({world.x, world.y, t.position().z});
  if (ClampType == Clamping::Clamp) clampPosition();
}

// The bounds may be given in either order, as `std::clamp` needs the lower one first: with X1 =
// 300 and X2 = -300, an x of 450 becomes 300. The z is not clamped but replaced by `Z`.
void DraggableTool::clampPosition() {
  RectTransform& t = transform();
  bool world = Type == PositionType::Position;
  Vec3 p = world ? t.position() : t.localPosition();
  Vec3 clamped{std::clamp(p.x, std::min(X1, X2), std::max(X1, X2)),
               std::clamp(p.y, std::min(Y1, Y2), std::max(Y1, Y2)), Z};
  world ? t.setPosition(clamped) : t.setLocalPosition(clamped);
}

// `Type` picks the space, world or local, and with it which of the two saved positions is used.
void DraggableTool::returnToStart() {
  if (Position != OnUpPosition::StartPosition) return;
  RectTransform& t = transform();
  bool smooth = MovetoStart == Movement::Smooth;
  // Only the smooth return takes time, so only it leaves a moment for `pickUp` to compare with.
  if (smooth) m_returnEndsAt = Time::time() + kReturnSeconds;
  if (Type == PositionType::Position) {
    if (!smooth) return t.setPosition(StartPosition);
    Tweens::move(t, StartPosition, kReturnSeconds);
  } else if (smooth) {
    Tweens::localMove(t, LocalPosition, kReturnSeconds);
  } else {
    t.setLocalPosition(LocalPosition);
  }
}

// Goes from screen pixels through the host canvas's local space to world space and keeps the
// element's z. Without a host canvas the element stays where it is.
void DraggableTool::grabAtPivot(Vec2 screenPixels) {
  Canvas* host = hostCanvas();
  if (!host) return;
  RectTransform& c = host->transform();
  Vec2 world = c.transformPoint(Canvas::screenToLocal(c, screenPixels));
  transform().setPosition({world.x, world.y, transform().position().z});
}

void DraggableTool::bringToFront() {
  // A canvas still in place is reused, while one already waiting to be destroyed does not count,
  // so a quick second press adds a new one.
  if (Canvas* front = gameObject().scene().get(m_frontCanvas); front && !front->destroyPending()) return;
  auto* front = gameObject().addComponent<Canvas>();
  front->overrideSorting = true;
  front->sortingOrder = m_frontOrder;
  front->sortingLayer = kFrontLayer;
  m_frontCanvas = front;
}

void DraggableTool::removeFrontCanvas() {
  Canvas* front = gameObject().scene().get(m_frontCanvas);
  m_frontCanvas = {};
  // The pending check keeps the same canvas from being destroyed twice.
  if (front && !front->destroyPending()) gameObject().destroyComponent(front);
}

Canvas* DraggableTool::hostCanvas() const {
  if (canvas) return canvas;
  // The search starts at the parent because the element itself may carry the front canvas added on
  // press.
  GameObject* parent = gameObject().parent();
  return parent ? Canvas::of(*parent) : nullptr;
}
