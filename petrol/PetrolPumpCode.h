#pragma once

#include <optional>
#include <vector>

#include "garage/GrageToolDrag.h"
#include "garage/ToolListener.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

/// The petrol pump controller. A hose is a chain of segment objects; when a
/// nozzle's draggable tool is picked up the pump saves where the segments lay,
/// and when the tool glides back it lays them back there. Rotations are world
/// Euler z angles in degrees. Each saved array is as long as its segment list.
class PetrolPumpCode : public engine::Behaviour, public ToolListener {
 public:
  static PetrolPumpCode* instance;

  std::vector<engine::GameObject*> Pipe1Objects, Pipe2Objects, Pipe3Objects;
  std::vector<engine::Vec3> Pipe1pos, Pipe2pos, Pipe3pos;
  std::vector<float> Pipe1Rot, Pipe2Rot, Pipe3Rot;

  void toolPressed(GrageToolDrag& tool) override;
  void toolReleased(GrageToolDrag& tool) override;

 private:
  /// One hose: its segments and where they lay when its nozzle was last picked up.
  struct Hose {
    std::vector<engine::GameObject*>* segments;
    std::vector<engine::Vec3>* positions;
    std::vector<float>* rotations;
  };
  /// The hose a tool handles, or none.
  std::optional<Hose> hose(GrageToolDrag::HandlingPipe pipe);
  static void save(const Hose& hose);
  static void layBack(const Hose& hose);
};
