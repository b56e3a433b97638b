#pragma once

#include "platform/core/Behaviour.h"

/// Follows the finger while dragged, the way a tool is carried; springs back
/// a little when let go so the child sees it was released.
class DemoDragItem : public engine::Behaviour {
 public:
  void onPointerDown(const engine::PointerEvent&) override;
  void onDrag(const engine::PointerEvent& event) override;
  void onPointerUp(const engine::PointerEvent&) override;
};
