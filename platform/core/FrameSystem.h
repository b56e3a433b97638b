#pragma once

namespace engine {

/// A system the frame loop drives at one stage of every frame (see FrameLoop).
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  /// Runs the system's share of the current frame, or of the current fixed step.
  virtual void update() = 0;
};

}  // namespace engine
