#include "garage/GrageToolDrag.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "frame/SoundManager.h"
#include "garage/GrageScript.h"
#include "petrol/PetrolPumpCode.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/PresetAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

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
  c.field("_handlingPipe", &Tool::_handlingPipe);
  c.field("_ObjectParticle", &Tool::_ObjectParticle);
  c.field("Indicate", &Tool::Indicate);
  c.field("EnableIndicator", &Tool::EnableIndicator);
  c.field("IndicatorImg", &Tool::IndicatorImg);
  c.field("IndicatorImg2", &Tool::IndicatorImg2);
  c.field("GrabArea", &Tool::GrabArea);
  c.field("MovetoStart", &Tool::MovetoStart);
  c.field("ClampType", &Tool::ClampType);
  c.field("Position", &Tool::Position);
  c.field("Type", &Tool::Type);
  c.field("Level", &Tool::Level);
  c.field("X1", &Tool::X1);
  c.field("X2", &Tool::X2);
  c.field("Y1", &Tool::Y1);
  c.field("Y2", &Tool::Y2);
  c.field("Z", &Tool::Z);
  c.field("canvas", &Tool::canvas);
  c.field("isFront", &Tool::isFront);
  c.field("Animbool", &Tool::Animbool);
  c.field("scale", &Tool::scale);
  c.field("_ParticlePlay", &Tool::_ParticlePlay);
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

SoundManager* sound() { return SoundManager::instance; }

struct HintController {
  std::string_view scene, controller;
};
constexpr HintController kHintControllers[] = {
    {"FireTruckGrageScene", "GrageScript"},
    {"CharacterSelection", "CharacterSelection"},
    {"PetrolPumpScene", "PetrolPumpCode"},
    {"Level1", "Level1Script"},
    {"Level2", "Level2Code"},
    {"Level4", "Level4Code"},
    {"Level5", "Level5Code"},
    {"Level6", "Level6Code"},
    {"Level7", "Level7Code"},
    {"Level9", "Level9Code"},
    {"Level10", "Level10Code"},
};

// A vehicle's effect objects on the garage controller, by LevelWork 1..4.
using Member = GameObject* GrageScript::*;
constexpr Member kBlowerRing[] = {&GrageScript::BlourRound, &GrageScript::BlourRound2,
                                  &GrageScript::BlourRound3, &GrageScript::BlourRound4};
constexpr Member kLiquidGunBack[] = {&GrageScript::LiquidGunBack, &GrageScript::LiquidGunBack2,
                                     &GrageScript::LiquidGunBack3, &GrageScript::LiquidGunBack4};
constexpr Member kWaterGunBack[] = {&GrageScript::WaterGunBack, &GrageScript::WaterGunBack2,
                                    &GrageScript::WaterGunBack3, &GrageScript::WaterGunBack4};
constexpr Member kSoapTrigger[] = {
    &GrageScript::SoapCleanerColliderObj, &GrageScript::SoapCleanerColliderObj2,
    &GrageScript::SoapCleanerColliderObj3, &GrageScript::SoapCleanerColliderObj4};

void restartPreset(GameObject* object, const char* id) {
  if (object) PresetAnimation::restartById(*object, id);
}

template <class C>
void enableOn(GameObject* object, bool enabled) {
  if (!object) return;
  if (auto* c = object->getComponent<C>()) c->setEnabled(enabled);
}

struct Hose {
  std::vector<GameObject*>* segments;
  std::vector<Vec3>* positions;
  std::vector<float>* rotations;
};

/// The petrol pump hose a tool handles, or none.
std::optional<Hose> hoseOf(GrageToolDrag::HandlingPipe pipe) {
  PetrolPumpCode* pump = PetrolPumpCode::instance;
  if (!pump) return std::nullopt;
  switch (pipe) {
    case GrageToolDrag::HandlingPipe::First:
      return Hose{&pump->Pipe1Objects, &pump->Pipe1pos, &pump->Pipe1Rot};
    case GrageToolDrag::HandlingPipe::Second:
      return Hose{&pump->Pipe2Objects, &pump->Pipe2pos, &pump->Pipe2Rot};
    case GrageToolDrag::HandlingPipe::Thired:
      return Hose{&pump->Pipe3Objects, &pump->Pipe3pos, &pump->Pipe3Rot};
    case GrageToolDrag::HandlingPipe::No:
      break;
  }
  return std::nullopt;
}

}  // namespace

engine::GameObject* GrageToolDrag::rectObject() const { return RT ? &RT->gameObject() : nullptr; }

const char* GrageToolDrag::hintHandController(std::string_view sceneName) {
  for (const auto& row : kHintControllers)
    if (row.scene == sceneName) return row.controller.data();
  return nullptr;
}

bool GrageToolDrag::callHandIndication(std::string_view className) {
  const ClassInfo* info = ClassRegistry::get().find(className);
  if (!info) return false;  // that scene's controller is not in this build
  for (const char* name : {"instance", "Instance"}) {
    const FieldInfo* f = info->field(name);
    if (!f || !f->isStatic || f->kind != FieldKind::Component) continue;
    FieldValue v = f->get(nullptr, 0);
    auto* self = std::get_if<Component*>(&v);
    if (self && *self) return ClassRegistry::get().callMethod(**self, "Hand_IndicationMethod", std::nullopt);
  }
  return false;
}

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
  if (sound()) sound()->PlayEffect(sound()->ItemPickSound);
  RectTransform& t = transform();
  // Taken before the tweens stop: a return cut short leaves its current spot as the start.
  StartRotation = t.rotation();
  StartPosition = t.position();
  LocalPosition = t.localPosition();
  Tweens::kill(t);
  t.setRotation(0);
  saveHose();
  hideHintHands();
  if (Indicate == Indicator::Yes && IndicatorImg) IndicatorImg->setActive(true);
  if (_ObjectParticle == ObjectParticle::Yes && _ParticlePlay && !_ParticlePlay->isPlaying())
    _ParticlePlay->play();
  garageEffect(true);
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
  if (SoundManager* sm = sound()) {
    sm->PlayEffect(sm->ItemPickSound);
    sm->StopLoop();
    sm->StopOtherLoop1();
    sm->StopOtherLoop2();
  }
  transform().setRotation(StartRotation);
  if (Animbool) pulse(transform(), kPulseDown);
  if (_ObjectParticle == ObjectParticle::Yes && _ParticlePlay && _ParticlePlay->isPlaying())
    _ParticlePlay->stop();
  garageEffect(false);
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
    restoreHose();
  } else if (smooth) {
    Tweens::localMove(t, LocalPosition, kReturnSeconds);
  } else {
    t.setLocalPosition(LocalPosition);
  }
}

void GrageToolDrag::saveHose() {
  auto hose = hoseOf(_handlingPipe);
  if (!hose) return;
  const auto& segments = *hose->segments;
  // Saved arrays shorter than the hose would be written past their end: grow them to fit.
  if (hose->positions->size() < segments.size()) hose->positions->resize(segments.size());
  if (hose->rotations->size() < segments.size()) hose->rotations->resize(segments.size());
  for (size_t i = 0; i < segments.size(); ++i) {
    if (!segments[i]) continue;
    (*hose->positions)[i] = segments[i]->transform().position();
    (*hose->rotations)[i] = segments[i]->transform().rotation();
  }
}

void GrageToolDrag::restoreHose() {
  auto hose = hoseOf(_handlingPipe);
  if (!hose) return;
  const auto& segments = *hose->segments;
  size_t n = std::min({segments.size(), hose->positions->size(), hose->rotations->size()});
  for (size_t i = 0; i < n; ++i) {
    if (!segments[i]) continue;
    RectTransform& s = segments[i]->transform();
    Vec3 euler = s.localEulerAngles();
    Tweens::move(s, (*hose->positions)[i], 0);
    Tweens::rotate(s, {euler.x, euler.y, (*hose->rotations)[i]}, 0);
  }
}

void GrageToolDrag::hideHintHands() {
  SceneManager* scenes = SceneManager::current();
  if (!scenes) return;
  if (const char* controller = hintHandController(scenes->activeSceneName())) callHandIndication(controller);
}

void GrageToolDrag::garageEffect(bool pressed) {
  GrageScript* garage = GrageScript::instance;
  if (Level == LevelWork::NoNeed || !garage) return;
  int v = static_cast<int>(Level) - 1;
  if (v < 0 || v > 3) return;
  SoundManager* sm = pressed ? sound() : nullptr;  // loops start on press; release stops them all
  const std::string& name = gameObject().name;
  if (name == "Blour") {
    GameObject* ring = garage->*kBlowerRing[v];
    if (pressed) {
      restartPreset(ring, "BlourRing");
      if (sm) sm->PlayLoop(sm->BlowerSound);
    } else if (ring) {
      PresetAnimation::pauseAll(*ring);
    }
  } else if (name == "DustRemoverGun") {
    restartPreset(garage->*kLiquidGunBack[v], pressed ? "DustCleanIn" : "DustCleanOut");
    if (sm) sm->PlayLoop(sm->DryerSound);
  } else if (name == "WaterGunGun") {
    restartPreset(garage->*kWaterGunBack[v], pressed ? "WaterIn" : "WaterOut");
    if (sm) sm->PlayLoop(sm->WaterShowerSound);
  } else if (name == "SoapCleaner") {
    enableOn<Animator>(&gameObject(), pressed);
    enableOn<BoxCollider>(garage->*kSoapTrigger[v], pressed);
    if (sm) sm->PlayLoop(sm->Soap);
  } else if (name == "PolishBrush") {
    enableOn<Animator>(&gameObject(), pressed);
    if (sm) sm->PlayLoop(sm->PolishRemoverSound);
  }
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
