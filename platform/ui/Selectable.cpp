/*
 * Keeps the pressed state of a touch control and shows it as a tint on its graphic. The tint is
 * worked out again on every update as well as on press and release, so a change of the flag or of
 * a canvas group shows without a notification. Derived controls call setPressed() and invokeAll()
 * from their pointer handlers.
 */
#include "platform/ui/Selectable.h"

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Graphic.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

bool Selectable::isInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::interactableOf(gameObject());
}

Graphic* Selectable::graphic() const {
  return targetGraphic ? targetGraphic : gameObject().getComponent<Graphic>();
}

void Selectable::refreshTint() {
  Graphic* g = graphic();
  if (!g) return;
  if (!isInteractable())
    g->setStateTint(disabledColor);
  else
    g->setStateTint(m_pressed ? kPressedTint : Color{});
}

void Selectable::setPressed(bool pressed) {
  m_pressed = pressed;
  refreshTint();
}

void Selectable::onDisable() {
  m_pressed = false;
  // The tint is cleared directly, because refreshTint() would choose disabledColor for a control
  // that is not active.
  if (Graphic* g = graphic()) g->setStateTint({});
}

void Selectable::invokeAll(const std::vector<MethodBinding>& bindings, const char* what) {
  // A copy: a handler may change this control or destroy it.
  std::vector<MethodBinding> calls = bindings;
  for (const MethodBinding& b : calls)
    if (!b.invoke())
      Log::error("ui", gameObject().path() + ": " + what + " binding " + b.className + "." + b.method +
                           " found nothing to call");
}

}  // namespace engine

using engine::Selectable;

RESCUE_CLASS(Selectable) {
  RESCUE_FIELD(interactable);
  RESCUE_FIELD(disabledColor);
  RESCUE_FIELD(targetGraphic);
  RESCUE_PROPERTY(pressed);
}
