/*
 * Resolves a stored target, class and method by name at call time, so a vanished target or unknown
 * class gives false.
 */
#include "platform/core/MethodBinding.h"

#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace engine {

bool MethodBinding::invoke() const {
  GameObject* live = scene ? scene->get(target) : nullptr;
  if (!live) return false;
  const ClassInfo* wanted = ClassRegistry::get().find(className);
  if (!wanted) return false;
  for (auto& c : live->components()) {
    const ClassInfo* info = c->classInfo();
    if (!info || c->destroyPending() || !ClassRegistry::get().isA(*info, *wanted)) continue;
    // The first matching component settles the result; later ones are not tried even if this call
    // fails.
    return ClassRegistry::get().callMethod(*c, method, arg);
  }
  return false;
}

}  // namespace engine
