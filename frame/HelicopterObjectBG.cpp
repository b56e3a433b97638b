#include "frame/HelicopterObjectBG.h"

#include "frame/AnchoredScroll.h"
#include "frame/HelicopterMovement.h"
#include "platform/core/ClassRegistry.h"

using Axis = AnchoredScroll::Axis;

HelicopterObjectBG* HelicopterObjectBG::Instance = nullptr;

RESCUE_CLASS(HelicopterObjectBG) {
  c.staticField("Instance", &HelicopterObjectBG::Instance);
  c.field("moveSpeed", &HelicopterObjectBG::moveSpeed);
  c.field("HelicoptermoveSpeed", &HelicopterObjectBG::HelicoptermoveSpeed);
  c.field("minX", &HelicopterObjectBG::minX);
  c.field("maxX", &HelicopterObjectBG::maxX);
  c.field("Helicopterminy", &HelicopterObjectBG::Helicopterminy);
  c.field("Helicoptermaxy", &HelicopterObjectBG::Helicoptermaxy);
  c.field("MovementBg", &HelicopterObjectBG::MovementBg);
  c.field("HeliCopter", &HelicopterObjectBG::HeliCopter);
  c.field("Left", &HelicopterObjectBG::Left);
  c.field("Right", &HelicopterObjectBG::Right);
  c.field("Top", &HelicopterObjectBG::Top);
  c.field("Bottom", &HelicopterObjectBG::Bottom);
  c.method("MoveRight", &HelicopterObjectBG::MoveRight);
  c.method("MoveLeft", &HelicopterObjectBG::MoveLeft);
  c.method("HelicopterMoveUword", &HelicopterObjectBG::HelicopterMoveUword);
  c.method("HelicopterMoveDownWord", &HelicopterObjectBG::HelicopterMoveDownWord);
  c.method("OnPointerDown_MoveLeft", &HelicopterObjectBG::OnPointerDown_MoveLeft);
  c.method("OnPointerUp_MoveLeft", &HelicopterObjectBG::OnPointerUp_MoveLeft);
  c.method("OnPointerDown_MoveRight", &HelicopterObjectBG::OnPointerDown_MoveRight);
  c.method("OnPointerUp_MoveRight", &HelicopterObjectBG::OnPointerUp_MoveRight);
  c.method("OnPointerDown_MoveUp", &HelicopterObjectBG::OnPointerDown_MoveUp);
  c.method("OnPointerUp_MoveUp", &HelicopterObjectBG::OnPointerUp_MoveUp);
  c.method("OnPointerDown_MoveBottm", &HelicopterObjectBG::OnPointerDown_MoveBottm);
  c.method("OnPointerUp_MoveBottm", &HelicopterObjectBG::OnPointerUp_MoveBottm);
}

namespace {
HelicopterMovement* stick() { return HelicopterMovement::instance; }
}  // namespace

// Set on creation, so that the mission's scene-start code already finds it.
void HelicopterObjectBG::awake() { Instance = this; }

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

void HelicopterObjectBG::MoveLeft() { AnchoredScroll::step(MovementBg, Axis::X, -1, moveSpeed, minX, maxX); }

void HelicopterObjectBG::HelicopterMoveUword() {
  AnchoredScroll::step(HeliCopter, Axis::Y, 1, HelicoptermoveSpeed, Helicopterminy, Helicoptermaxy);
}

void HelicopterObjectBG::HelicopterMoveDownWord() {
  AnchoredScroll::step(HeliCopter, Axis::Y, -1, HelicoptermoveSpeed, Helicopterminy, Helicoptermaxy);
}

void HelicopterObjectBG::OnPointerDown_MoveLeft() {
  Left = true;
  if (stick()) stick()->HeliCopterMovementBackWord();
}

void HelicopterObjectBG::OnPointerUp_MoveLeft() {
  Left = false;
  if (stick()) stick()->HeliCopterMovementSetBack();
}

void HelicopterObjectBG::OnPointerDown_MoveRight() {
  Right = true;
  if (stick()) stick()->HeliCopterMovementForward();
}

void HelicopterObjectBG::OnPointerUp_MoveRight() {
  Right = false;
  if (stick()) stick()->HeliCopterMovementSetBack();
}

void HelicopterObjectBG::OnPointerDown_MoveUp() {
  Top = true;
  if (stick()) stick()->HeliCopterMovementTopWord();
}

void HelicopterObjectBG::OnPointerUp_MoveUp() {
  Top = false;
  if (stick()) stick()->HeliCopterMovementSetBack();
}

void HelicopterObjectBG::OnPointerDown_MoveBottm() {
  Bottom = true;
  if (stick()) stick()->HeliCopterMovementBottomWord();
}

void HelicopterObjectBG::OnPointerUp_MoveBottm() {
  Bottom = false;
  if (stick()) stick()->HeliCopterMovementSetBack();
}
