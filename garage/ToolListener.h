#pragma once

class GrageToolDrag;

/// A scene behaviour told when any draggable tool of its scene is picked up or
/// let go, so that the tool needs to know nothing of its users: the garage runs
/// a cleaning tool's effect, the petrol pump saves and lays back a hose.
/// Tools find the listeners among the active scene's behaviours.
class ToolListener {
 public:
  /// After the tool saved its start and stood upright, before it is grabbed at its pivot.
  virtual void toolPressed(GrageToolDrag& tool) = 0;
  /// After the tool stopped every loop and its particle, before it returns to its start.
  virtual void toolReleased(GrageToolDrag& tool) = 0;
  virtual ~ToolListener() = default;
};
