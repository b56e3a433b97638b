#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/MethodBinding.h"

namespace engine {

class Graphic;

/// Base of the touch controls: an interactable flag and the feedback tint on
/// the target graphic (darker while pressed, faded when not interactable).
class Selectable : public Behaviour {
 public:
  static constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
  static constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  bool interactable = true;
  /// The tint while not interactable; white keeps the control's look while it waits.
  Color disabledColor = kDisabledTint;
  /// The graphic that shows the feedback; null: the first graphic on this object.
  Graphic* targetGraphic = nullptr;

  /// Interactable, enabled, and no canvas group above turns interaction off.
  bool isInteractable() const;
  bool pressed() const { return m_pressed; }

  void update() override { refreshTint(); }
  void onDisable() override;

 protected:
  void setPressed(bool pressed);
  /// Calls every binding; logs the ones whose target has no such method.
  void invokeAll(const std::vector<MethodBinding>& bindings, const char* what);

 private:
  void refreshTint();
  Graphic* graphic() const;
  bool m_pressed = false;
};

}  // namespace engine
