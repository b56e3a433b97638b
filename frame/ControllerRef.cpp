/*
 * Looks up classes, fields and methods by name in the class registry, so a misspelt name shows up
 * as a null or false result, not as a build error. Callers first get a controller from find and
 * pass it to the other methods, which accept null, so the calls can be chained unchecked.
 */
#include "frame/ControllerRef.h"

#include <variant>

#include "platform/core/ClassRegistry.h"

using engine::ClassRegistry;
using engine::Component;
using engine::FieldInfo;
using engine::FieldValue;
using engine::GameObject;

Component* ControllerRef::find(std::string_view className, std::string_view staticField) {
  const engine::ClassInfo* info = ClassRegistry::get().find(className);
  const FieldInfo* f = info ? info->field(staticField) : nullptr;
  // Only a single static component pointer qualifies; being static, it is read without an owner
  // object.
  if (!f || !f->isStatic || f->list || f->kind != engine::FieldKind::Component) return nullptr;
  FieldValue v = f->get(nullptr, 0);
  auto* c = std::get_if<Component*>(&v);
  // A controller already marked for destruction counts as gone.
  return c && *c && !(*c)->destroyPending() ? *c : nullptr;
}

GameObject* ControllerRef::object(Component* controller, std::string_view field, size_t index) {
  const engine::ClassInfo* info = controller ? controller->classInfo() : nullptr;
  const FieldInfo* f = info ? info->field(field) : nullptr;
  // The size check comes before the read, so an index past the end gives null.
  if (!f || f->isStatic || index >= f->size(controller)) return nullptr;
  FieldValue v = f->get(controller, index);
  if (auto* o = std::get_if<GameObject*>(&v)) return *o;
  if (auto* c = std::get_if<Component*>(&v); c && *c) return &(*c)->gameObject();
  return nullptr;
}

bool ControllerRef::call(Component* controller, std::string_view method) {
  return controller && ClassRegistry::get().callMethod(*controller, method, std::nullopt);
}

void ControllerRef::hideHand(Component* controller, size_t index) {
  if (GameObject* hand = object(controller, "HandIndications", index)) hand->setActive(false);
}
