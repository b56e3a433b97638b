#pragma once

#include <array>

#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"

/// The vehicle's three tyres and the faces of the two drive buttons: held
/// buttons show their pressed sprite while the tyres run their preset spins
/// ("TireForward1".."3" or "TireBackWord1".."3"); a pause stops the spins,
/// sets the tyres upright and shows both buttons released.
class CarMovementScript : public engine::Behaviour {
 public:
  static CarMovementScript* instance;

  engine::GameObject* Tire1 = nullptr;
  engine::GameObject* Tire2 = nullptr;
  engine::GameObject* Tire3 = nullptr;
  engine::GameObject* LeftBtn = nullptr;
  engine::GameObject* RightBtn = nullptr;
  engine::Sprite PressLeft;
  engine::Sprite PressRight;
  engine::Sprite UnPressLeft;
  engine::Sprite UnPressRight;

  void TireMovementForward();
  void TireMovementBackWord();
  void TireMovementPause();

 private:
  std::array<engine::GameObject*, 3> tires() const { return {Tire1, Tire2, Tire3}; }
  /// Restarts "<prefix>1" on Tire1, "<prefix>2" on Tire2 and "<prefix>3" on Tire3.
  void restartTires(const char* prefix);
  static void face(engine::GameObject* button, const engine::Sprite& sprite);
};
