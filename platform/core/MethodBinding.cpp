#include "platform/core/MethodBinding.h"

#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace engine {

namespace {

// The one guard of handlers that leave or cover the scene: once a change of scene is under way, a second
// change, or a full-screen ad that would pay back into a scene about to go, does nothing.
bool admitted(const Scene* scene, const std::string& className, const MethodInfo& m) {
  SceneManager* scenes = SceneManager::current();
  if (m.kind == HandlerKind::Plain || !scenes || &scenes->scene() != scene) return true;
  if (scenes->leaving()) {
    Log::write("scene", className + "." + m.name + " ignored: the scene is being left");
    return false;
  }
  if (m.kind == HandlerKind::Leaves) scenes->beginLeaving();
  return true;
}

}  // namespace

bool MethodBinding::invoke() const {
  GameObject* live = scene ? scene->get(target) : nullptr;
  if (!live) return false;
  const ClassInfo* wanted = ClassRegistry::get().find(className);
  if (!wanted) return false;
  for (auto& c : live->components()) {
    const ClassInfo* info = c->classInfo();
    if (!info || c->destroyPending() || !ClassRegistry::get().isA(*info, *wanted)) continue;
    const MethodInfo* m = info->method(method);
    if (!m) return false;
    if (admitted(scene, className, *m)) m->call(*c, arg);
    return true;
  }
  return false;
}

}  // namespace engine
