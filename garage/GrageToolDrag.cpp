#include "garage/GrageToolDrag.h"

#include <algorithm>

#include "frame/HintHands.h"
#include "frame/SoundManager.h"
#include "garage/ToolListener.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"

using namespace engine;
using Tool = GrageToolDrag;

RESCUE_ENUM(Tool::HandlingPipe, "HandlingPipe", {{"No", 0}, {"First", 1}, {"Second", 2}, {"Thired", 3}});
RESCUE_ENUM(Tool::ObjectParticle, "ObjectParticle", {{"No", 0}, {"Yes", 1}});
RESCUE_ENUM(Tool::Indicator, "Indicator", {{"No", 0}, {"Yes", 1}});
RESCUE_ENUM(Tool::GrabPoint, "GrabPoint", {{"AnyWhere", 0}, {"Pivot", 1}});
RESCUE_ENUM(Tool::Clamping, "Clamping", {{"Clamp", 0}, {"NonClamp", 1}});
RESCUE_ENUM(Tool::OnUpPosition, "OnUpPosition", {{"CurrentPosition", 0}, {"StartPosition", 1}});
RESCUE_ENUM(Tool::PositionType, "PositionType", {{"Position", 0}, {"LocalPosition", 1}});
RESCUE_ENUM(Tool::Movement, "Movement", {{"Smooth", 0}, {"Fast", 1}});
RESCUE_ENUM(Tool::LevelWork, "LevelWork",
            {{"NoNeed", 0}, {"Grage", 1}, {"CarLoader", 2}, {"WaterBoad", 3}, {"Plane", 4}});

RESCUE_CLASS(GrageToolDrag) {
  RESCUE_FIELD(_handlingPipe);
  RESCUE_FIELD(_ObjectParticle);
  RESCUE_FIELD(Indicate);
  RESCUE_FIELD(EnableIndicator);
  RESCUE_FIELD(IndicatorImg);
  RESCUE_FIELD(IndicatorImg2);
  RESCUE_FIELD(GrabArea);
  RESCUE_FIELD(MovetoStart);
  RESCUE_FIELD(ClampType);
  RESCUE_FIELD(Position);
  RESCUE_FIELD(Type);
  RESCUE_FIELD(Level);
  RESCUE_FIELD(X1);
  RESCUE_FIELD(X2);
  RESCUE_FIELD(Y1);
  RESCUE_FIELD(Y2);
  RESCUE_FIELD(Z);
  RESCUE_FIELD(canvas);
  RESCUE_FIELD(isFront);
  RESCUE_FIELD(Animbool);
  RESCUE_FIELD(scale);
  RESCUE_FIELD(_ParticlePlay);
  // Working state, read-only for the driver.
  c.property("RT", &Tool::rectObject);
  c.property("canvasgroup", &Tool::canvasGroup);
  c.property("StartPosition", &Tool::startPosition);
  c.property("StartRotation", &Tool::startRotation);
  c.property("LocalPosition", &Tool::localStartPosition);
}

namespace {

constexpr Vec3 kPulseUp{1.3f, 1.3f, 0};
constexpr Vec3 kPulseGentle{1.1f, 1.1f, 0};
constexpr Vec3 kPulseDown{0.9f, 0.9f, 0};

/// An endless slow breathing of the scale, after a pause.
void pulse(RectTransform& t, Vec3 to) {
  Tweens::scale(t, to, 1).setDelay(2).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
}

}  // namespace

engine::GameObject* GrageToolDrag::rectObject() const { return RT ? &RT->gameObject() : nullptr; }

void GrageToolDrag::start() { idlePulse(); }

void GrageToolDrag::idlePulse() {
  if (Animbool) pulse(transform(), kPulseUp);
  if (scale == 1) pulse(transform(), kPulseGentle);
}

void GrageToolDrag::onEnable() {
  RT = &transform();
  canvasgroup = gameObject().getComponent<CanvasGroup>();
  if (canvasgroup) canvasgroup->blocksRaycasts = true;
}

void GrageToolDrag::onDisable() {
  removeFrontCanvas();
  Tweens::kill(transform());
}

void GrageToolDrag::onBeginDrag(const PointerEvent&) {
  if (canvasgroup) canvasgroup->blocksRaycasts = false;
}

void GrageToolDrag::onEndDrag(const PointerEvent&) {
  if (canvasgroup) canvasgroup->blocksRaycasts = true;
}

void GrageToolDrag::onPointerDown(const PointerEvent& e) {
  SoundManager::effect(&SoundManager::ItemPickSound);
  RectTransform& t = transform();
  // Taken before the tweens stop: a return cut short leaves its current spot as the start.
  StartRotation = t.rotation();
  StartPosition = t.position();
  LocalPosition = t.localPosition();
  Tweens::kill(t);
  t.setRotation(0);
  hideHintHands();
  if (Indicate == Indicator::Yes && IndicatorImg) IndicatorImg->setActive(true);
  if (_ObjectParticle == ObjectParticle::Yes && _ParticlePlay && !_ParticlePlay->isPlaying())
    _ParticlePlay->play();
  announce(true);
  if (GrabArea == GrabPoint::Pivot) grabAtPivot(e.position);
  if (isFront) bringToFront();
}

void GrageToolDrag::onDrag(const PointerEvent& e) {
  Canvas* host = hostCanvas();
  float s = host ? host->scaleFactor() : 1.0f;
  RT->setAnchoredPosition(RT->anchoredPosition() + e.deltaUp() / s);
  if (ClampType == Clamping::Clamp) clampPosition();
}

void GrageToolDrag::onPointerUp(const PointerEvent&) {
  SoundManager::effect(&SoundManager::ItemPickSound);
  SoundManager::stopLoops();  // whichever tool or scene started them
  transform().setRotation(StartRotation);
  if (Animbool) pulse(transform(), kPulseDown);
  if (_ObjectParticle == ObjectParticle::Yes && _ParticlePlay && _ParticlePlay->isPlaying())
    _ParticlePlay->stop();
  announce(false);
  if (Indicate == Indicator::Yes && IndicatorImg) IndicatorImg->setActive(false);
  if (isFront) removeFrontCanvas();
  if (Position == OnUpPosition::StartPosition) returnToStart();
}

void GrageToolDrag::clampPosition() {
  RectTransform& t = transform();
  bool world = Type == PositionType::Position;
  Vec3 p = world ? t.position() : t.localPosition();
  Vec3 clamped{std::clamp(p.x, std::min(X1, X2), std::max(X1, X2)),
               std::clamp(p.y, std::min(Y1, Y2), std::max(Y1, Y2)), Z};
  world ? t.setPosition(clamped) : t.setLocalPosition(clamped);
}

void GrageToolDrag::returnToStart() {
  RectTransform& t = transform();
  bool smooth = MovetoStart == Movement::Smooth;
  if (Type == PositionType::Position) {
    if (!smooth) return t.setPosition(StartPosition);
    Tweens::move(t, StartPosition, kReturnSeconds);
  } else if (smooth) {
    Tweens::localMove(t, LocalPosition, kReturnSeconds);
  } else {
    t.setLocalPosition(LocalPosition);
  }
}

bool GrageToolDrag::glidesBackToStart() const {
  return Position == OnUpPosition::StartPosition && Type == PositionType::Position &&
         MovetoStart == Movement::Smooth;
}

void GrageToolDrag::hideHintHands() {
  for (HintHands* controller : gameObject().scene().findComponents<HintHands>())
    controller->Hand_IndicationMethod();
}

void GrageToolDrag::announce(bool pressed) {
  for (ToolListener* listener : gameObject().scene().findComponents<ToolListener>())
    pressed ? listener->toolPressed(*this) : listener->toolReleased(*this);
}

void GrageToolDrag::grabAtPivot(Vec2 screenPixels) {
  Canvas* host = hostCanvas();
  if (!host) return;
  RectTransform& c = host->transform();
  Vec2 world = c.transformPoint(Canvas::screenToLocal(c, screenPixels));
  transform().setPosition({world.x, world.y, transform().position().z});
}

void GrageToolDrag::bringToFront() {
  if (m_frontCanvas && gameObject().scene().isAlive(m_frontCanvas) && !m_frontCanvas->destroyPending())
    return;
  m_frontCanvas = gameObject().addComponent<Canvas>();
  m_frontCanvas->overrideSorting = true;
  m_frontCanvas->sortingOrder = kFrontOrder;
  m_frontCanvas->sortingLayer = kFrontLayer;
}

void GrageToolDrag::removeFrontCanvas() {
  Canvas* front = m_frontCanvas;
  m_frontCanvas = nullptr;
  if (front && gameObject().scene().isAlive(front) && !front->destroyPending())
    gameObject().destroyComponent(front);
}

Canvas* GrageToolDrag::hostCanvas() const {
  if (canvas) return canvas;
  GameObject* parent = gameObject().parent();
  return parent ? Canvas::of(*parent) : nullptr;
}
