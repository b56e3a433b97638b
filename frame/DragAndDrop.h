#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

/// Follows the primary pointer while it is held and isDragging is set: the
/// object's world position is the pointer's point in the world (z = 0).
/// Releasing the pointer on the object puts its children back where they were
/// at scene start.
class DragAndDrop : public engine::Behaviour {
 public:
  static DragAndDrop* Instance;

  bool isDragging = false;

  void start() override;
  void update() override;
  void onPointerUp(const engine::PointerEvent& e) override;

 private:
  /// The children's local positions at scene start, by sibling index.
  std::vector<engine::Vec3> m_childStarts;
};
