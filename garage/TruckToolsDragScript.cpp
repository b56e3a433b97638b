#include "garage/TruckToolsDragScript.h"

#include <string>

#include "frame/HintHands.h"
#include "frame/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"

using namespace engine;
using Tool = TruckToolsDragScript;

RESCUE_CLASS(TruckToolsDragScript) {
  c.base<DraggableTool>();
  RESCUE_FIELD(IndicationObj);
  RESCUE_FIELD(ShadowImage);
  RESCUE_FIELD(ActualImage);
}

namespace {

constexpr Vec3 kPulseAfterRelease{1.1f, 1.1f, 0};

/// The two scenes whose hint hands this component hides.
bool hidesHintHands(const std::string& scene) {
  return scene == "FireTruckGrageScene" || scene == "CharacterSelection";
}

}  // namespace

void TruckToolsDragScript::onPointerDown(const PointerEvent& e) {
  pickUp();
  SoundManager::effect(&SoundManager::ItemPickSound);
  SceneManager* scenes = SceneManager::current();
  if (scenes && hidesHintHands(scenes->activeSceneName()))
    for (HintHands* controller : gameObject().scene().findComponents<HintHands>())
      controller->Hand_IndicationMethod();
  armPlace(true);
  if (GrabArea == GrabPoint::Pivot) grabAtPivot(e.position);
  if (isFront) bringToFront(kFrontOrder);
}

void TruckToolsDragScript::onPointerUp(const PointerEvent&) {
  SoundManager::effect(&SoundManager::ItemPickSound);
  turnBack(kPulseAfterRelease);
  armPlace(false);
  if (isFront) removeFrontCanvas();
  returnToStart();
}

void TruckToolsDragScript::armPlace(bool held) {
  if (Indicate != Indicator::Yes || !IndicationObj) return;
  if (auto* image = IndicationObj->getComponent<Image>()) image->sprite = held ? ActualImage : ShadowImage;
  if (auto* animator = IndicationObj->getComponent<Animator>()) animator->setEnabled(held);
  if (auto* box = IndicationObj->getComponent<BoxCollider>()) box->setEnabled(held);
}
