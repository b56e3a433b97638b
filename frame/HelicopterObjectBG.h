#pragma once

#include "platform/core/Behaviour.h"

class HelicopterMovement;

/// The four helicopter buttons. Left and right scroll the background the other
/// way (so the helicopter seems to fly), up and down move the helicopter; one
/// move a frame, left before right before up before down.
class HelicopterObjectBG : public engine::Behaviour {
 public:
  static HelicopterObjectBG* Instance;

  /// Background scroll speed, units of anchored position per second.
  float moveSpeed = 2000;
  /// Helicopter climb and descent speed.
  float HelicoptermoveSpeed = 2000;
  float minX = -3000;
  float maxX = 3000;
  float Helicopterminy = -3000;
  float Helicoptermaxy = 3000;
  /// The background scrolled sideways; missions swap it at run time.
  engine::GameObject* MovementBg = nullptr;
  engine::GameObject* HeliCopter = nullptr;
  bool Left = false;
  bool Right = false;
  bool Top = false;
  bool Bottom = false;

  void update() override;

  /// Background right (the helicopter flies left), within minX..maxX.
  void MoveRight();
  void MoveLeft();
  /// Helicopter up or down, within Helicopterminy..Helicoptermaxy.
  void HelicopterMoveUword();
  void HelicopterMoveDownWord();

  // Hold-button bindings of the four buttons.
  void OnPointerDown_MoveLeft();
  void OnPointerUp_MoveLeft();
  void OnPointerDown_MoveRight();
  void OnPointerUp_MoveRight();
  void OnPointerDown_MoveUp();
  void OnPointerUp_MoveUp();
  void OnPointerDown_MoveBottm();
  void OnPointerUp_MoveBottm();

 private:
  void hold(bool& flag, void (HelicopterMovement::*stickMove)());
  void letGo(bool& flag);
};
