#pragma once

#include <functional>
#include <vector>

#include "platform/ui/Selectable.h"

namespace engine {

/// A tap target: a click (press and release without a drag) calls the onClick
/// bindings, then the code listeners, while the button is interactable.
class Button : public Selectable {
 public:
  std::vector<MethodBinding> onClick;
  std::vector<std::function<void()>> onClickListeners;

  /// What a click does (also callable by the driver).
  void press();

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerClick(const PointerEvent& e) override;
};

}  // namespace engine
