#pragma once

#include <optional>
#include <string>

#include "platform/core/Ref.h"

namespace engine {

class GameObject;
class Scene;

/// A button or hold binding, or an animation event: a method of a class on a target object.
struct MethodBinding {
  Scene* scene = nullptr;
  Ref<GameObject> target;  // checked by id; cleared when the target is destroyed
  std::string className;
  std::string method;
  std::optional<int> arg;
  /// Calls the method on the target's live component of that class; false if none.
  bool invoke() const;
};

}  // namespace engine
