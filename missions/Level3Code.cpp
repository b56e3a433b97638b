#include "missions/Level3Code.h"

#include "garage/DraggableTool.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/canvas/Canvas.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

using namespace engine;

Level3Code* Level3Code::instace = nullptr;

RESCUE_CLASS(Level3Code) {
  c.base<MissionScript>();
  RESCUE_SELF(instace);
  RESCUE_FIELD(BG);
  RESCUE_FIELD(RedCar);
  RESCUE_FIELD(UICanvas);
  RESCUE_FIELD(CarLoaderTruck);
  RESCUE_FIELD(CarLoaderTruckHook);
  RESCUE_FIELD(Tire1);
  RESCUE_FIELD(Tire2);
  RESCUE_FIELD(Tire3);
  RESCUE_FIELD(Belt1);
  RESCUE_FIELD(Belt2);
  RESCUE_FIELD(ParentObj);
  RESCUE_FIELD(HandIndication);
  RESCUE_METHOD(ShowingAccident_CarMethod);
  RESCUE_METHOD(RedCar_ApplyCanvas);
  RESCUE_METHOD(CarLoaderTruck_Work);
  RESCUE_METHOD(DoneSceneMethod);
}

namespace {
/// Lets a canvas of the object draw above the truck, on the sorting layer "Drag".
void drawAbove(GameObject* object, int order) {
  if (!object) return;
  auto* canvas = object->getComponent<Canvas>();
  if (!canvas) canvas = object->addComponent<Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = order;
  canvas->sortingLayer = "Drag";
}
}  // namespace

void Level3Code::start() {
  // The hook waits on the truck until it has stopped by the car.
  setHookDraggable(false);
  ShowingAccident_CarMethod();
  SoundManager::play(Channel::Loop, &SoundManager::TruckSound);
}

void Level3Code::ShowingAccident_CarMethod() {
  spinTyres({Tire1, Tire2, Tire3}, true);
  moveTo(BG, {5000, 0, 0}, 10, [this] {
    moveTo(CarLoaderTruck, {-300, -182, 0}, 5, [this] {
      spinTyres({Tire1, Tire2, Tire3}, false);
      show(UICanvas, true);
    });
  });
}

std::vector<MissionScript::StopPointRule> Level3Code::stopPoints() {
  return {{.ownName = "StopPointCol", .otherName = "Obj1.", .logLine = "DRag", .hint = -1, .then = [this] {
             show(HandIndication, true);
             setHookDraggable(true);
           }}};
}

std::vector<MissionScript::ContactRule> Level3Code::contactRules() {
  return {{.ownTag = "Hook", .otherTag = "RedCar", .step = [this](GameObject&, GameObject& car) {
             hookOnCar(car);
           }}};
}

void Level3Code::hookOnCar(GameObject& car) {
  Log::info("Tag Theam");
  removeTrigger(&car);
  SoundManager::effect(&SoundManager::SparePatsPlaceSounds);
  removeTrigger(CarLoaderTruckHook);
  show(HandIndication, false);
  RedCar_ApplyCanvas();
}

void Level3Code::setHookDraggable(bool draggable) {
  if (auto* tool = CarLoaderTruckHook ? CarLoaderTruckHook->getComponent<DraggableTool>() : nullptr)
    tool->setEnabled(draggable);
}

void Level3Code::RedCar_ApplyCanvas() {
  show(UICanvas, false);
  setHookDraggable(false);
  if (!RedCar || !CarLoaderTruckHook) return;
  drawAbove(RedCar, 50);
  // The car hangs from the hook while it is lifted, then rests on the bed.
  RedCar->setParent(CarLoaderTruckHook, true);
  moveTo(CarLoaderTruckHook, {-250, -50, 0}, 1, [this] {
    RedCar->setParent(ParentObj, true);
    moveTo(RedCar, {-150, 250, 0}, 1, [this] { strapDown(); });
  });
}

void Level3Code::strapDown() {
  drawAbove(Belt1, 555);
  drawAbove(Belt2, 555);
  if (Belt1) Tweens::rotate(Belt1->transform(), {0, 0, -60}, 1).setEase(Ease::Linear);
  if (Belt2) Tweens::rotate(Belt2->transform(), {0, 0, 135.6f}, 1).setEase(Ease::Linear);
  // The work waits one second, while the straps close.
  startRoutine(CarLoaderTruck_Work());
}

Routine Level3Code::CarLoaderTruck_Work() {
  if (TaskParticle) TaskParticle->play();
  co_await Wait{1};
  spinTyres({Tire1, Tire2, Tire3}, true);
  // Letting go of the hook stopped every loop, as any tool does: the engine sounds again as the truck sets
  // off.
  SoundManager::play(Channel::Loop, &SoundManager::TruckSound);
  if (LevelParticle) LevelParticle->play();
  moveTo(BG, {-5000, 0, 0}, 10, [this] {
    moveTo(CarLoaderTruck, {4000, -182, 0}, 4, [this] {
      Log::info("Level_____Complete");
      SoundManager::effect(&SoundManager::LevelCompleteSound1);
      slideInNext();
      if (LevelParticle) LevelParticle->play();
    });
  });
}
