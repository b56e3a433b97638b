/*
 * Starts a half-second linear tween from wherever the button is to one fixed position.
 */
#include "frame/ButtonSlide.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

void ButtonSlide::bringIn(engine::GameObject* button) {
  if (button)
    engine::Tweens::anchoredMove(button->transform(), kShown, kSeconds).setEase(engine::Ease::Linear);
}
