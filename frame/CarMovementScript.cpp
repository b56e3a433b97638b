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
  c.staticField("instance", &CarMovementScript::instance);
  c.field("Tire1", &CarMovementScript::Tire1);
  c.field("Tire2", &CarMovementScript::Tire2);
  c.field("Tire3", &CarMovementScript::Tire3);
  c.field("LeftBtn", &CarMovementScript::LeftBtn);
  c.field("RightBtn", &CarMovementScript::RightBtn);
  c.field("PressLeft", &CarMovementScript::PressLeft);
  c.field("PressRight", &CarMovementScript::PressRight);
  c.field("UnPressLeft", &CarMovementScript::UnPressLeft);
  c.field("UnPressRight", &CarMovementScript::UnPressRight);
  c.method("TireMovementForward", &CarMovementScript::TireMovementForward);
  c.method("TireMovementBackWord", &CarMovementScript::TireMovementBackWord);
  c.method("TireMovementPause", &CarMovementScript::TireMovementPause);
}

// Set on creation, so that mission code running at scene start finds the tyres.
void CarMovementScript::awake() { instance = this; }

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
    PresetAnimation::pauseAll(*tire);
    engine::Tweens::rotate(tire->transform(), {0, 0, 0}, 0).setEase(engine::Ease::Linear);
  }
  face(LeftBtn, UnPressLeft);
  face(RightBtn, UnPressRight);
}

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
