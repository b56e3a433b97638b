/*
 * Pointer down and up only drive the pressed look, while a click goes through press(), which tests
 * interactability itself.
 */
#include "platform/ui/Button.h"

#include "platform/core/ClassRegistry.h"

namespace engine {

void Button::press() {
  if (!isInteractable()) return;
  invokeAll(onClick, "onClick");
  // Iterating a copy lets a listener add or remove listeners.
  auto listeners = onClickListeners;
  for (auto& listener : listeners) listener();
}

void Button::onPointerDown(const PointerEvent&) { setPressed(isInteractable()); }
void Button::onPointerUp(const PointerEvent&) { setPressed(false); }
void Button::onPointerClick(const PointerEvent&) { press(); }

}  // namespace engine

using engine::Button;

RESCUE_CLASS(Button) {
  c.base<engine::Selectable>();
  RESCUE_FIELD(onClick);
  RESCUE_METHOD(press);
}
