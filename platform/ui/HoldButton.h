#pragma once

#include <vector>

#include "platform/ui/Selectable.h"

namespace engine {

/// A control held down: pressing calls the onPress bindings, releasing (or the
/// control going away while held) calls the onRelease bindings.
class HoldButton : public Selectable {
 public:
  std::vector<MethodBinding> onPress;
  std::vector<MethodBinding> onRelease;

  bool held() const { return m_held; }

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onDisable() override;

 private:
  void release();
  bool m_held = false;
};

}  // namespace engine
