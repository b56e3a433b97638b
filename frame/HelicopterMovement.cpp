/*
 * Animates the control stick and turns the helicopter through tweens. Each direction method first
 * hides its hint hand, then goes through lean for sideways or push for up and down;
 * HeliCopterMovementSetBack undoes either one on the stick. The helicopter itself keeps the facing
 * it was last given.
 */
#include "frame/HelicopterMovement.h"

#include "platform/core/ClassRegistry.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"

using engine::Ease;
using engine::Tweens;

HelicopterMovement* HelicopterMovement::instance = nullptr;

RESCUE_CLASS(HelicopterMovement) {
  RESCUE_SELF(instance);
  RESCUE_FIELD(LeftBtn);
  RESCUE_FIELD(RightBtn);
  RESCUE_FIELD(TopBtn);
  RESCUE_FIELD(BottomBtn);
  RESCUE_FIELD(Handle);
  RESCUE_FIELD(HeliCopter);
  RESCUE_METHOD(HeliCopterMovementForward);
  RESCUE_METHOD(HeliCopterMovementBackWord);
  RESCUE_METHOD(HeliCopterMovementTopWord);
  RESCUE_METHOD(HeliCopterMovementBottomWord);
  RESCUE_METHOD(HeliCopterMovementSetBack);
}

namespace {
constexpr float kStickTime = 0.5f;
constexpr float kFacingScale = 1.5f;
// The helicopter mission's hint hands: one for the sideways buttons, one for up and down.
constexpr int kSidewaysHand = 0;
// This index must match the order of the hint hands in the mission that implements MissionHints.
constexpr int kUpDownHand = 3;
}  // namespace

void HelicopterMovement::HeliCopterMovementForward() {
  hideMissionHand(kSidewaysHand);
  lean(-20, kFacingScale);
}

void HelicopterMovement::HeliCopterMovementBackWord() {
  hideMissionHand(kSidewaysHand);
  // A negative x scale mirrors the helicopter so that it faces left, at the same size.
  lean(20, -kFacingScale);
}

void HelicopterMovement::HeliCopterMovementTopWord() {
  hideMissionHand(kUpDownHand);
  push(40);
}

void HelicopterMovement::HeliCopterMovementBottomWord() {
  hideMissionHand(kUpDownHand);
  push(-40);
}

// The scene is searched on each press, so without a mission implementing the hints nothing
// happens.
void HelicopterMovement::hideMissionHand(int index) {
  for (MissionHints* mission : gameObject().scene().findComponents<MissionHints>()) mission->hideHint(index);
}

// Both rotation and position are reset, because the release does not say which kind of move came
// before.
void HelicopterMovement::HeliCopterMovementSetBack() {
  if (!Handle) return;
  Tweens::rotate(Handle->transform(), {0, 0, 0}, kStickTime).setEase(Ease::Linear);
  Tweens::anchoredMove(Handle->transform(), {0, 0}, kStickTime).setEase(Ease::Linear);
}

void HelicopterMovement::lean(float degrees, float facing) {
  if (Handle) Tweens::rotate(Handle->transform(), {0, 0, degrees}, kStickTime).setEase(Ease::Linear);
  // With a duration of zero the helicopter turns at once, while the stick takes half a second to
  // lean.
  if (HeliCopter)
    Tweens::scale(HeliCopter->transform(), {facing, kFacingScale, kFacingScale}, 0).setEase(Ease::Linear);
}

void HelicopterMovement::push(float y) {
  if (Handle) Tweens::anchoredMove(Handle->transform(), {0, y}, kStickTime).setEase(Ease::Linear);
}
