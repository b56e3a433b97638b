/*
 * Switches the vehicle between driving forward, driving backward and standing still, by changing
 * button sprites and starting or pausing preset tweens on the tyres. The drive methods only set
 * their own button to pressed; TireMovementPause is what releases both. Unset tyres and buttons
 * are skipped.
 */
#include "frame/CarMovementScript.h"

#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/tween/PresetAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

using engine::GameObject;
using engine::PresetAnimation;

CarMovementScript* CarMovementScript::instance = nullptr;

RESCUE_CLASS(CarMovementScript) {
  RESCUE_SELF(instance);
  RESCUE_FIELD(Tire1);
  RESCUE_FIELD(Tire2);
  RESCUE_FIELD(Tire3);
  RESCUE_FIELD(LeftBtn);
  RESCUE_FIELD(RightBtn);
  RESCUE_FIELD(PressLeft);
  RESCUE_FIELD(PressRight);
  RESCUE_FIELD(UnPressLeft);
  RESCUE_FIELD(UnPressRight);
  RESCUE_METHOD(TireMovementForward);
  RESCUE_METHOD(TireMovementBackWord);
  RESCUE_METHOD(TireMovementPause);
}

void CarMovementScript::TireMovementForward() {
  face(LeftBtn, PressLeft);
  restartTires("TireForward");
}

void CarMovementScript::TireMovementBackWord() {
  face(RightBtn, PressRight);
  restartTires("TireBackWord");
}

void CarMovementScript::TireMovementPause() {
  for (GameObject* tire : tires()) {
    if (!tire) continue;
    // The spins are paused before the tyre is turned upright, as a running one would go on
    // changing the rotation.
    PresetAnimation::pauseAll(*tire);
    engine::Tweens::rotate(tire->transform(), {0, 0, 0}, 0).setEase(engine::Ease::Linear);
  }
  face(LeftBtn, UnPressLeft);
  face(RightBtn, UnPressRight);
}

// The number advances for an unset tyre too, so Tire3 still gets "TireForward3" when Tire2 is
// missing.
void CarMovementScript::restartTires(const char* prefix) {
  int n = 1;
  for (GameObject* tire : tires()) {
    if (tire) PresetAnimation::restartById(*tire, prefix + std::to_string(n));
    ++n;
  }
}

void CarMovementScript::face(GameObject* button, const engine::Sprite& sprite) {
  if (!button) return;
  if (auto* image = button->getComponent<engine::Image>()) image->sprite = sprite;
}
