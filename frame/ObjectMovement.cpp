#include "frame/ObjectMovement.h"

#include "frame/AnchoredScroll.h"
#include "frame/CarMovementScript.h"
#include "platform/core/ClassRegistry.h"

using Axis = AnchoredScroll::Axis;

ObjectMovement* ObjectMovement::Instance = nullptr;

RESCUE_CLASS(ObjectMovement) {
  c.staticField("Instance", &ObjectMovement::Instance);
  c.field("moveSpeed", &ObjectMovement::moveSpeed);
  c.field("minX", &ObjectMovement::minX);
  c.field("maxX", &ObjectMovement::maxX);
  c.field("MovementBg", &ObjectMovement::MovementBg);
  c.field("Left", &ObjectMovement::Left);
  c.field("Right", &ObjectMovement::Right);
  c.method("MoveLeft", &ObjectMovement::MoveLeft);
  c.method("MoveRight", &ObjectMovement::MoveRight);
  c.method("OnPointerDown_MoveLeft", &ObjectMovement::OnPointerDown_MoveLeft);
  c.method("OnPointerUp_MoveLeft", &ObjectMovement::OnPointerUp_MoveLeft);
  c.method("OnPointerDown_MoveRight", &ObjectMovement::OnPointerDown_MoveRight);
  c.method("OnPointerUp_MoveRight", &ObjectMovement::OnPointerUp_MoveRight);
}

// Set when the object is created rather than at its first frame, so that the
// other behaviours' scene-start code already finds it.
void ObjectMovement::awake() { Instance = this; }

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
