#pragma once

#include "platform/core/Behaviour.h"

/// Keeps the object's local rotation equal to its leader's, every frame: a tyre
/// that turns, stops and starts with the tyre whose preset the code drives.
class TurnWith : public engine::Behaviour {
 public:
  engine::GameObject* leader = nullptr;

  void update() override;
};
