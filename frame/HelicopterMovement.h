#pragma once

#include "platform/core/Behaviour.h"

/// The helicopter's control stick: it leans towards the button held and
/// springs back on release; left and right also turn the helicopter to face
/// its way. Pressing a button hides the helicopter mission's hint hand for it.
class HelicopterMovement : public engine::Behaviour {
 public:
  /// The helicopter mission's controller, found in the active scene: the stick hides its hint hands.
  class MissionHints {
   public:
    /// Hides hint hand `index` (0: the sideways buttons, 3: up and down).
    virtual void hideHint(int index) = 0;
    virtual ~MissionHints() = default;
  };

  static HelicopterMovement* instance;

  engine::GameObject* LeftBtn = nullptr;
  engine::GameObject* RightBtn = nullptr;
  engine::GameObject* TopBtn = nullptr;
  engine::GameObject* BottomBtn = nullptr;
  /// The stick, a UI element.
  engine::GameObject* Handle = nullptr;
  /// Flipped by its local scale to face left or right.
  engine::GameObject* HeliCopter = nullptr;

  /// Stick right, helicopter facing right.
  void HeliCopterMovementForward();
  /// Stick left, helicopter facing left.
  void HeliCopterMovementBackWord();
  void HeliCopterMovementTopWord();
  void HeliCopterMovementBottomWord();
  /// Stick upright and centred.
  void HeliCopterMovementSetBack();

 private:
  void hideMissionHand(int index);
  void lean(float degrees, float facing);
  void push(float y);
};
