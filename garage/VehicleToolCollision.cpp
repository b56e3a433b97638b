#include "garage/VehicleToolCollision.h"

#include <algorithm>

#include "frame/ButtonSlide.h"
#include "frame/SoundManager.h"
#include "garage/CleaningSequence.h"
#include "garage/GrageScript.h"
#include "garage/GrageToolDrag.h"
#include "garage/TruckToolsDragScript.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/PresetAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

using namespace engine;
using Clip = SoundManager::ClipField;

RESCUE_CLASS(VehicleToolCollision) {
  RESCUE_FIELD(toolswork);
  RESCUE_METHOD(Commmon_Again_ToolCallingMethod);
  RESCUE_METHOD(Wait_Next_ToolDelay);
  RESCUE_METHOD(Done_This_Work);
  RESCUE_METHOD(Done_Tool_Work);
}

enum class Contact { Begins, Continues };
enum class Piece {
  PutAway,   // a tidy-up tool hung on its place (the handler's own object)
  FitPart,   // a spare part fitted (own object)
  BlowAway,  // a leaf blown off
  Shrink,    // coloured dirt dissolved
  FadeIn,    // soap put on
  FadeOut,   // foam washed off
  Rub,       // grey dirt, polish and buffing: fades while touching until its threshold
};

/// One kind of work: the handler's work on a marker's place, the vehicle's
/// list the finished object leaves, and for rubbing its fade and threshold.
struct WorkRow {
  ToolsWork work;  // the handler's; a fitting row takes the vehicle's part work instead
  Contact contact;
  ToolsWork place;  // the marker's
  ObjectList* VehicleSet::*list;
  Piece piece;
  int step = -1;         // cleaning step, for the vehicle's completion sound
  float perSecond = 0;   // Rub: alpha change per second of contact
  float finishedAt = 0;  // Rub: done at or below this (at or above when perSecond > 0)
  Clip loopWhileTouching = nullptr;
};

namespace {

constexpr WorkRow kWork[] = {
    {ToolsWork::First, Contact::Begins, ToolsWork::First, &VehicleSet::tidyTools, Piece::PutAway},
    {ToolsWork::Second, Contact::Begins, ToolsWork::Second, &VehicleSet::parts, Piece::FitPart},
    {ToolsWork::Thired, Contact::Begins, ToolsWork::First, &VehicleSet::leaves, Piece::BlowAway, 0},
    {ToolsWork::Forth, Contact::Begins, ToolsWork::Second, &VehicleSet::colouredDirt, Piece::Shrink, 1},
    {ToolsWork::Fifth, Contact::Continues, ToolsWork::Thired, &VehicleSet::greyDirt, Piece::Rub, 2, -0.2f,
     0.1f},
    {ToolsWork::Sixth, Contact::Begins, ToolsWork::Forth, &VehicleSet::soapSpots, Piece::FadeIn, 3},
    {ToolsWork::Seventh, Contact::Begins, ToolsWork::Fifth, &VehicleSet::foam, Piece::FadeOut, 4},
    {ToolsWork::Eighth, Contact::Continues, ToolsWork::Sixth, &VehicleSet::polishSpots, Piece::Rub, 5, 0.2f,
     0.99f, &SoundManager::PolishRemoverSound},
    {ToolsWork::Ninth, Contact::Continues, ToolsWork::Sixth, &VehicleSet::polishToBuff, Piece::Rub, 6, -0.2f,
     0.09f},
};

constexpr int kLastStep = 6;

/// What differs between the four vehicles' handlers.
struct VehicleWork {
  bool tidiesUp;       // the tidy-up belongs to the fire truck's class
  ToolsWork partWork;  // handler work and place marker of a spare part
  float fittedScale;   // x of the fitted part's local scale (the fire truck's is mirrored)
  float taggedScale;   // scale of a fitted part tagged "DiiferentObj" (0: no such rule)
  Clip repairSound;    // played when the repair is done
  bool soundBeforeRepairDone;
  bool soundPerSoapSpot;
  Clip stepSounds[kLastStep + 1];  // when each cleaning step's list is done
};

constexpr Clip kLevel = &SoundManager::LevelCompleteSound1;
constexpr Clip kCool = &SoundManager::CoolSound;
constexpr Clip kRight = &SoundManager::CorrectThingHappenSound;

constexpr PerVehicle<VehicleWork> kVehicles{
    {true,
     ToolsWork::Second,
     -1,
     0,
     nullptr,
     false,
     true,
     {kLevel, kLevel, kRight, kLevel, kLevel, kCool, kRight}},
    {false,
     ToolsWork::Second,
     1,
     0,
     kLevel,
     true,
     true,
     {kLevel, kLevel, kCool, kLevel, kLevel, kRight, kCool}},
    {false,
     ToolsWork::Thired,
     1,
     1.5f,
     kRight,
     false,
     false,
     {kCool, kCool, kCool, kRight, kCool, kRight, kCool}},
    {false,
     ToolsWork::Thired,
     1,
     1.5f,
     kRight,
     true,
     false,
     {kRight, kCool, kRight, kRight, kCool, kCool, kRight}},
};

template <class C>
void removeComponent(GameObject& object) {
  if (C* c = object.getComponent<C>()) object.destroyComponent(c);
}

void play(ParticleEmitter* particle) {
  if (particle) particle->play();
}

/// Takes the object off its list; false when it was not on it.
bool takeOff(ObjectList* list, GameObject& object) { return list && std::erase(*list, &object) > 0; }

}  // namespace

void VehicleToolCollision::onTriggerEnter(GameObject& other) { work(other, false, Time::fixedDeltaTime()); }
void VehicleToolCollision::onTriggerStay(GameObject& other, float stepTime) { work(other, true, stepTime); }

void VehicleToolCollision::onTriggerExit(GameObject& other) {
  auto* marker = other.getComponent<PlaceAreaIdScript>();
  if (!marker) return;
  for (const WorkRow& row : kWork)
    if (row.contact == Contact::Continues && row.work == toolswork && row.place == marker->placeAreaWork)
      return SoundManager::stopLoops();
}

std::vector<GameObject*> VehicleToolCollision::contactTargets() const {
  GrageScript* garage = GrageScript::instance;
  // A spare part's handler work may equal a cleaning tool's (the water boat's): the part is known by its
  // drag.
  if (!garage || gameObject().getComponent<TruckToolsDragScript>()) return {};
  VehicleSet v = garage->vehicle(vehicle());
  std::vector<GameObject*> targets;
  for (const WorkRow& row : kWork) {
    if (row.work != toolswork || row.piece == Piece::FitPart) continue;
    if (row.piece != Piece::PutAway) {
      if (const ObjectList* left = v.*row.list) targets.insert(targets.end(), left->begin(), left->end());
      continue;
    }
    // The tidy-up: the place whose picture is the tool's own.
    auto* own = gameObject().getComponent<Image>();
    for (GameObject* place : garage->PlaceToolsobj) {
      auto* picture = place ? place->getComponent<Image>() : nullptr;
      if (picture && own && picture->sprite == own->sprite && place->getComponent<BoxCollider>())
        targets.push_back(place);
    }
  }
  return targets;
}

void VehicleToolCollision::work(GameObject& other, bool touching, float stepTime) {
  GrageScript* garage = GrageScript::instance;
  auto* marker = other.getComponent<PlaceAreaIdScript>();
  if (!marker || !garage || !gameObject().activeInHierarchy()) return;
  VehicleSet v = garage->vehicle(vehicle());
  const VehicleWork& d = kVehicles[vehicle()];
  Contact contact = touching ? Contact::Continues : Contact::Begins;
  for (const WorkRow& row : kWork) {
    bool fitting = row.piece == Piece::FitPart;
    ToolsWork work = fitting ? d.partWork : row.work;
    ToolsWork place = fitting ? d.partWork : row.place;
    if (row.contact != contact || work != toolswork || place != marker->placeAreaWork) continue;
    if (row.piece == Piece::PutAway) return d.tidiesUp ? putAway(*garage, v, other) : void();
    if (fitting) return fitPart(*garage, v, other);
    // A finished object has lost its collider: it is counted once.
    if (!other.getComponent<BoxCollider>()) return;
    progress(v, stepTime);
    if (row.piece == Piece::Rub) {
      auto* image = other.getComponent<Image>();
      if (!image) return;
      float alpha = std::clamp(image->alpha() + row.perSecond * stepTime, 0.0f, 1.0f);
      image->color = {1, 1, 1, alpha};
      if (row.loopWhileTouching) SoundManager::play(SoundManager::Channel::Loop, row.loopWhileTouching);
      bool done = row.perSecond > 0 ? alpha >= row.finishedAt : alpha <= row.finishedAt;
      if (done) finish(row, v, other);
      return;
    }
    finish(row, v, other);
    return;
  }
}

void VehicleToolCollision::finish(const WorkRow& row, const VehicleSet& v, GameObject& other) {
  GrageScript& garage = *GrageScript::instance;
  const VehicleWork& d = kVehicles[vehicle()];
  auto* image = other.getComponent<Image>();
  switch (row.piece) {
    case Piece::BlowAway:
      PresetAnimation::restartById(other, "LeafLeave");
      break;
    case Piece::Shrink:
      Tweens::scale(other.transform(), {0, 0, 0}, 0.5f).setEase(Ease::Linear);
      break;
    case Piece::FadeIn:
      if (image) Tweens::fade(*image, 1, 1).setEase(Ease::Linear);
      break;
    case Piece::FadeOut:
      if (image) Tweens::fade(*image, 0, 1).setEase(Ease::Linear);
      break;
    default:
      break;
  }
  removeComponent<BoxCollider>(other);
  bool taken = takeOff(v.*row.list, other);
  if (row.piece == Piece::FadeIn && d.soundPerSoapSpot) SoundManager::effect(&SoundManager::Soap);
  // Rubbed spots sparkle one by one; the other steps once, when the last object goes.
  if (row.piece == Piece::Rub) play(garage.TaskParticle);
  if (row.piece == Piece::Rub && row.perSecond < 0) m_traces.push_back(&other);
  if (!taken || !(v.*row.list)->empty()) return;
  SoundManager::effect(d.stepSounds[row.step]);
  if (row.piece != Piece::Rub) play(garage.TaskParticle);
  row.step == kLastStep ? Done_This_Work() : Commmon_Again_ToolCallingMethod();
}

void VehicleToolCollision::putAway(GrageScript& garage, const VehicleSet& v, GameObject& place) {
  // Every place on the wall carries the same marker; its picture tells whose place it is, so a
  // tool carried past another tool's place is not hung there.
  auto* picture = place.getComponent<Image>();
  auto* own = gameObject().getComponent<Image>();
  if (picture && own && picture->sprite != own->sprite) return;
  SoundManager::effect(&SoundManager::SparePatsPlaceSounds);
  sparkle(garage, place);
  gameObject().setActive(false);
  removeComponent<BoxCollider>(place);
  if (picture) picture->color = {1, 1, 1, 1};
  // Two tools placed in one physics step: only the one that empties the list brings the button.
  if (!takeOff(v.tidyTools, gameObject())) return;
  play(garage.TaskParticle);
  if (!v.tidyTools->empty()) return;
  ButtonSlide::bringIn(garage.FirstGrageBtn);
  play(garage.LevelParticle);
  SoundManager::effect(&SoundManager::LevelCompleteSound1);
}

void VehicleToolCollision::fitPart(GrageScript& garage, const VehicleSet& v, GameObject& place) {
  if (!gameObject().getComponent<BoxCollider>()) return;  // fitted already
  const VehicleWork& d = kVehicles[vehicle()];
  SoundManager::effect(&SoundManager::SparePatsPlaceSounds);
  removeComponent<Animator>(gameObject());
  removeComponent<RigidBody>(gameObject());
  sparkle(garage, place);
  if (GameObject* outline = place.parent()) outline->setActive(false);
  removeComponent<BoxCollider>(gameObject());
  // The part sits on its place and is let go: a fitted part is not carried off again.
  RectTransform& t = transform();
  t.setPosition({place.transform().position().x, place.transform().position().y, t.position().z});
  t.setRotation(place.transform().rotation());  // level again after the wobble that showed it was loose
  if (auto* drag = gameObject().getComponent<TruckToolsDragScript>()) drag->setEnabled(false);
  float s = d.taggedScale > 0 && gameObject().tag == "DiiferentObj" ? d.taggedScale : 1.0f;
  t.setLocalScale({d.fittedScale * s, s, s});
  if (!takeOff(v.parts, gameObject())) return;
  play(garage.TaskParticle);
  if (!v.parts->empty()) return;
  if (d.soundBeforeRepairDone) SoundManager::effect(d.repairSound);
  garage.repairDone(v.vehicle);
  if (!d.soundBeforeRepairDone) SoundManager::effect(d.repairSound);
}

void VehicleToolCollision::sparkle(GrageScript& garage, GameObject& other) {
  auto* box = other.getComponent<BoxCollider>();
  if (!box || !garage.particleSystemTransform) return;
  Vec3 own = transform().position();
  Vec2 at = box->worldBox().closestPoint({own.x, own.y});
  RectTransform& spot = garage.particleSystemTransform->transform();
  spot.setPosition({at.x, at.y, spot.position().z});
  play(garage.particleSystem);
}

void VehicleToolCollision::progress(const VehicleSet& v, float stepTime) {
  auto* bar = v.frontBar ? v.frontBar->getComponent<Image>() : nullptr;
  if (bar && v.rate) bar->setFillAmount(bar->fillAmount() + *v.rate * stepTime);
}

void VehicleToolCollision::stopWorking() {
  removeComponent<BoxCollider>(gameObject());
  removeComponent<RigidBody>(gameObject());
}

void VehicleToolCollision::removeToolDrag(const VehicleSet& v) {
  GameObject* tool = v.tools && !v.tools->empty() ? v.tools->front() : nullptr;
  if (tool) removeComponent<GrageToolDrag>(*tool);
}

void VehicleToolCollision::clearTraces() {
  for (const Ref<GameObject>& trace : m_traces) {
    GameObject* spot = gameObject().scene().get(trace);
    if (auto* image = spot ? spot->getComponent<Image>() : nullptr)
      Tweens::fade(*image, 0, 2).setEase(Ease::Linear);
  }
  m_traces.clear();
}

void VehicleToolCollision::Commmon_Again_ToolCallingMethod() {
  stopWorking();
  startRoutine(Wait_Next_ToolDelay());
}

Routine VehicleToolCollision::Wait_Next_ToolDelay() {
  SoundManager::stopLoops();
  co_await Wait{1};
  GrageScript* garage = GrageScript::instance;
  if (!garage) co_return;
  VehicleSet v = garage->vehicle(vehicle());
  if (auto* bar = v.frontBar ? v.frontBar->getComponent<Image>() : nullptr)
    Tweens::fill(*bar, 0, 2).setEase(Ease::Linear);
  clearTraces();
  removeToolDrag(v);
  CleaningSequence(*garage, vehicle()).stepFinished();
}

void VehicleToolCollision::Done_This_Work() {
  stopWorking();
  startRoutine(Done_Tool_Work());
}

Routine VehicleToolCollision::Done_Tool_Work() {
  co_await Wait{1};
  GrageScript* garage = GrageScript::instance;
  if (!garage) co_return;
  VehicleSet v = garage->vehicle(vehicle());
  if (v.backBar) Tweens::scale(v.backBar->transform(), {0, 0, 0}, 0.5f).setEase(Ease::Linear);
  clearTraces();
  removeToolDrag(v);
  CleaningSequence(*garage, vehicle()).complete();
}
