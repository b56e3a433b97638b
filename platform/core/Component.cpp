/*
 * Passes enable changes on to the owning object, which delivers the hooks, and finds the
 * registered class by runtime type.
 */
#include "platform/core/Component.h"

#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"

namespace engine {

Component::~Component() = default;

RectTransform& Component::transform() const { return m_object->transform(); }

void Component::setEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  // Stored before the object is told, because activateComponent reads the flag to decide on
  // onEnable.
  m_enabled = enabled;
  if (!m_object) return;
  if (enabled)
    m_object->activateComponent(*this);
  else
    m_object->deactivateComponent(*this);
}

bool Component::isActiveAndEnabled() const {
  return m_enabled && m_object && m_object->activeInHierarchy() && !m_destroyPending;
}

const ClassInfo* Component::classInfo() const { return ClassRegistry::get().find(typeid(*this)); }

std::string Component::className() const {
  const ClassInfo* info = classInfo();
  return info ? info->name : "?";
}

}  // namespace engine
