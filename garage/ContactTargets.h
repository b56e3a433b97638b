#pragma once

#include <vector>

namespace engine {
class GameObject;
}

/// A contact handler that knows what the thing it sits on must reach to do its work (a tool's place
/// on the wall, the spots of a cleaning step, a piece's outline). A tap on one of them sends the thing
/// there (`TapToPlace`); the handler's own object is the part that must arrive on it.
class ContactTargets {
 public:
  /// The objects the thing can work on now, in no particular order; empty when the handler cannot tell.
  virtual std::vector<engine::GameObject*> contactTargets() const = 0;
  virtual ~ContactTargets() = default;
};
