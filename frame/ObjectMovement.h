#pragma once

#include "platform/core/Behaviour.h"

class CarMovementScript;

/// The drive buttons: while the left (right) one is held the background scrolls
/// left (right) within minX..maxX and the vehicle's tyres turn forward (backward).
/// Missions narrow the range and clear the flags when they take the vehicle over.
class ObjectMovement : public engine::Behaviour {
 public:
  static ObjectMovement* Instance;

  /// Units of anchored position per second.
  float moveSpeed = 2000;
  /// Range of the background's anchored x.
  float minX = -3000;
  float maxX = 3000;
  engine::GameObject* MovementBg = nullptr;
  bool Left = false;
  bool Right = false;

  /// Left wins when both buttons are held.
  void update() override;

  void MoveLeft();
  void MoveRight();

  // Hold-button bindings of the two drive buttons.
  void OnPointerDown_MoveLeft();
  void OnPointerUp_MoveLeft();
  void OnPointerDown_MoveRight();
  void OnPointerUp_MoveRight();

 private:
  void hold(bool& flag, void (CarMovementScript::*tyres)());
  void letGo(bool& flag);
};
