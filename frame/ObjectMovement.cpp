/*
 * Turns button presses into held flags that update polls each frame to scroll the background. The
 * press and release handlers share hold and letGo, which change one flag and drive the tyres
 * through CarMovementScript when there is a vehicle. Scrolling and tyres are separate: clearing a
 * flag directly stops the scroll but sends the tyres no pause.
 */
#include "frame/ObjectMovement.h"

#include "frame/AnchoredScroll.h"
#include "frame/CarMovementScript.h"
#include "platform/core/ClassRegistry.h"

using Axis = AnchoredScroll::Axis;

ObjectMovement* ObjectMovement::Instance = nullptr;

RESCUE_CLASS(ObjectMovement) {
  RESCUE_SELF(Instance);
  RESCUE_FIELD(moveSpeed);
  RESCUE_FIELD(minX);
  RESCUE_FIELD(maxX);
  RESCUE_FIELD(MovementBg);
  RESCUE_FIELD(Left);
  RESCUE_FIELD(Right);
  RESCUE_METHOD(MoveLeft);
  RESCUE_METHOD(MoveRight);
  RESCUE_METHOD(OnPointerDown_MoveLeft);
  RESCUE_METHOD(OnPointerUp_MoveLeft);
  RESCUE_METHOD(OnPointerDown_MoveRight);
  RESCUE_METHOD(OnPointerUp_MoveRight);
}

void ObjectMovement::update() {
  if (Left)
    MoveLeft();
  else if (Right)
    MoveRight();
}

void ObjectMovement::MoveLeft() { AnchoredScroll::step(MovementBg, Axis::X, -1, moveSpeed, minX, maxX); }

void ObjectMovement::MoveRight() { AnchoredScroll::step(MovementBg, Axis::X, 1, moveSpeed, minX, maxX); }

// Held, a button sets its flag and turns the tyres its way; let go, it clears the flag and the tyres pause.
void ObjectMovement::OnPointerDown_MoveLeft() { hold(Left, &CarMovementScript::TireMovementForward); }
void ObjectMovement::OnPointerUp_MoveLeft() { letGo(Left); }
void ObjectMovement::OnPointerDown_MoveRight() { hold(Right, &CarMovementScript::TireMovementBackWord); }
void ObjectMovement::OnPointerUp_MoveRight() { letGo(Right); }

// The flag comes by reference and the tyre action as a member pointer, so both buttons share this
// code. Without a vehicle the flag is still set and the background still scrolls.
void ObjectMovement::hold(bool& flag, void (CarMovementScript::*tyres)()) {
  flag = true;
  if (CarMovementScript* car = CarMovementScript::instance) (car->*tyres)();
}

void ObjectMovement::letGo(bool& flag) {
  flag = false;
  if (CarMovementScript* car = CarMovementScript::instance) car->TireMovementPause();
}
