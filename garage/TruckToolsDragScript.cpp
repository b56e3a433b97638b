/*
 * Switches a target place between rest and armed as the dragged thing is pressed and released.
 * Both events go through armPlace(), so a release sets back what the press changed. The
 * constructor hands the draw order and the release pulse to the base class.
 */
#include "garage/TruckToolsDragScript.h"

#include <string>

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

}  // namespace

TruckToolsDragScript::TruckToolsDragScript() : DraggableTool(kFrontOrder, kPulseAfterRelease) {}

bool TruckToolsDragScript::hidesHintHands() const {
  SceneManager* scenes = SceneManager::current();
  if (!scenes) return false;
  const std::string& scene = scenes->activeSceneName();
  // The comparison is exact, odd spelling included: renaming either scene turns this off.
  return scene == "FireTruckGrageScene" || scene == "CharacterSelection";
}

void TruckToolsDragScript::armPlace(bool held) {
  // Without Indicate set to Yes or without a place, nothing changes; below, each component may be
  // absent on its own.
  if (Indicate != Indicator::Yes || !IndicationObj) return;
  if (auto* image = IndicationObj->getComponent<Image>()) image->sprite = held ? ActualImage : ShadowImage;
  if (auto* animator = IndicationObj->getComponent<Animator>()) animator->setEnabled(held);
  if (auto* box = IndicationObj->getComponent<BoxCollider>()) box->setEnabled(held);
}
