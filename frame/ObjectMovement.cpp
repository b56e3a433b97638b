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

void ObjectMovement::OnPointerDown_MoveLeft() {
  Left = true;
  if (CarMovementScript::instance) CarMovementScript::instance->TireMovementForward();
}

void ObjectMovement::OnPointerUp_MoveLeft() {
  Left = false;
  if (CarMovementScript::instance) CarMovementScript::instance->TireMovementPause();
}

void ObjectMovement::OnPointerDown_MoveRight() {
  Right = true;
  if (CarMovementScript::instance) CarMovementScript::instance->TireMovementBackWord();
}

void ObjectMovement::OnPointerUp_MoveRight() {
  Right = false;
  if (CarMovementScript::instance) CarMovementScript::instance->TireMovementPause();
}
