#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

/// The petrol pump controller. A hose is a chain of segment objects; the
/// nozzle's draggable tool saves where the segments lay when it is picked up
/// and lays them back there when it returns. Rotations are world Euler z
/// angles in degrees. Each saved array is as long as its segment list.
class PetrolPumpCode : public engine::Behaviour {
 public:
  static PetrolPumpCode* instance;

  std::vector<engine::GameObject*> Pipe1Objects, Pipe2Objects, Pipe3Objects;
  std::vector<engine::Vec3> Pipe1pos, Pipe2pos, Pipe3pos;
  std::vector<float> Pipe1Rot, Pipe2Rot, Pipe3Rot;

  void awake() override;
};
