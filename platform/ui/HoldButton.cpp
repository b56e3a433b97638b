#include "platform/ui/HoldButton.h"

#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"

namespace engine {

void HoldButton::onPointerDown(const PointerEvent&) {
  if (m_held || !isInteractable()) return;
  m_held = true;
  setPressed(true);
  invokeAll(onPress, "onPress");
}

void HoldButton::onPointerUp(const PointerEvent&) { release(); }

void HoldButton::release() {
  if (!m_held) return;
  m_held = false;
  setPressed(false);
  invokeAll(onRelease, "onRelease");
}

void HoldButton::onDisable() {
  // Hidden or disabled while held: release, so that nothing keeps moving. An object
  // being destroyed (a scene unloading) calls nothing: its targets may be gone.
  if (gameObject().destroyPending())
    m_held = false;
  else
    release();
  Selectable::onDisable();
}

}  // namespace engine

using engine::HoldButton;

RESCUE_CLASS(HoldButton) {
  c.base<engine::Selectable>();
  RESCUE_FIELD(onPress);
  RESCUE_FIELD(onRelease);
  RESCUE_PROPERTY(held);
}
