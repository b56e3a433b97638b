/*
 * Turns held buttons into steady movement. Pointer-down handlers set a flag and move the control
 * stick, update() then moves the background or the helicopter a step per frame while a flag is
 * set, and pointer-up handlers clear the flag and centre the stick. Movement depends on the flags
 * alone, so it works without a HelicopterMovement instance too.
 */
#include "frame/HelicopterObjectBG.h"

#include "frame/AnchoredScroll.h"
#include "frame/HelicopterMovement.h"
#include "platform/core/ClassRegistry.h"

using Axis = AnchoredScroll::Axis;

HelicopterObjectBG* HelicopterObjectBG::Instance = nullptr;

RESCUE_CLASS(HelicopterObjectBG) {
  RESCUE_SELF(Instance);
  RESCUE_FIELD(moveSpeed);
  RESCUE_FIELD(HelicoptermoveSpeed);
  RESCUE_FIELD(minX);
  RESCUE_FIELD(maxX);
  RESCUE_FIELD(Helicopterminy);
  RESCUE_FIELD(Helicoptermaxy);
  RESCUE_FIELD(MovementBg);
  RESCUE_FIELD(HeliCopter);
  RESCUE_FIELD(Left);
  RESCUE_FIELD(Right);
  RESCUE_FIELD(Top);
  RESCUE_FIELD(Bottom);
  RESCUE_METHOD(MoveRight);
  RESCUE_METHOD(MoveLeft);
  RESCUE_METHOD(HelicopterMoveUword);
  RESCUE_METHOD(HelicopterMoveDownWord);
  RESCUE_METHOD(OnPointerDown_MoveLeft);
  RESCUE_METHOD(OnPointerUp_MoveLeft);
  RESCUE_METHOD(OnPointerDown_MoveRight);
  RESCUE_METHOD(OnPointerUp_MoveRight);
  RESCUE_METHOD(OnPointerDown_MoveUp);
  RESCUE_METHOD(OnPointerUp_MoveUp);
  RESCUE_METHOD(OnPointerDown_MoveBottm);
  RESCUE_METHOD(OnPointerUp_MoveBottm);
}

// The flags name the button, the methods the way the background goes, hence Left calls MoveRight.
// With Left and Top both held, only the sideways move runs until Left is let go.
void HelicopterObjectBG::update() {
  if (Left)
    MoveRight();
  else if (Right)
    MoveLeft();
  else if (Top)
    HelicopterMoveUword();
  else if (Bottom)
    HelicopterMoveDownWord();
}

void HelicopterObjectBG::MoveRight() { AnchoredScroll::step(MovementBg, Axis::X, 1, moveSpeed, minX, maxX); }

// Near the limit the last step is cut short: from x = -2990 with the default speed and a 1/60 s
// frame, the background stops at -3000.
void HelicopterObjectBG::MoveLeft() { AnchoredScroll::step(MovementBg, Axis::X, -1, moveSpeed, minX, maxX); }

// Here the helicopter itself moves, so up is the positive direction and is not reversed as the
// sideways scroll is.
void HelicopterObjectBG::HelicopterMoveUword() {
  AnchoredScroll::step(HeliCopter, Axis::Y, 1, HelicoptermoveSpeed, Helicopterminy, Helicoptermaxy);
}

void HelicopterObjectBG::HelicopterMoveDownWord() {
  AnchoredScroll::step(HeliCopter, Axis::Y, -1, HelicoptermoveSpeed, Helicopterminy, Helicoptermaxy);
}

// A button held sets its flag and moves the stick its way; let go, it clears the flag and the stick springs
// back.
void HelicopterObjectBG::OnPointerDown_MoveLeft() {
  hold(Left, &HelicopterMovement::HeliCopterMovementBackWord);
}
void HelicopterObjectBG::OnPointerUp_MoveLeft() { letGo(Left); }
void HelicopterObjectBG::OnPointerDown_MoveRight() {
  hold(Right, &HelicopterMovement::HeliCopterMovementForward);
}
void HelicopterObjectBG::OnPointerUp_MoveRight() { letGo(Right); }
void HelicopterObjectBG::OnPointerDown_MoveUp() { hold(Top, &HelicopterMovement::HeliCopterMovementTopWord); }
void HelicopterObjectBG::OnPointerUp_MoveUp() { letGo(Top); }
void HelicopterObjectBG::OnPointerDown_MoveBottm() {
  hold(Bottom, &HelicopterMovement::HeliCopterMovementBottomWord);
}
void HelicopterObjectBG::OnPointerUp_MoveBottm() { letGo(Bottom); }

// Taking the flag by reference and the stick move as a member pointer lets the four buttons share
// this code. The flag is set first and does not depend on the stick being there.
void HelicopterObjectBG::hold(bool& flag, void (HelicopterMovement::*stickMove)()) {
  flag = true;
  if (HelicopterMovement* stick = HelicopterMovement::instance) (stick->*stickMove)();
}

// Only the given flag is cleared, so another button still held keeps its movement going in
// update().
void HelicopterObjectBG::letGo(bool& flag) {
  flag = false;
  if (HelicopterMovement* stick = HelicopterMovement::instance) stick->HeliCopterMovementSetBack();
}
