#pragma once

#include <optional>
#include <string>

namespace engine {

class GameObject;
class Scene;

/// A button or hold binding, or an animation event: a method of a class on a target object.
struct MethodBinding {
  Scene* scene = nullptr;
  GameObject* target = nullptr;
  std::string className;
  std::string method;
  std::optional<int> arg;
  /// Calls the method on the target's live component of that class; false if none.
  bool invoke() const;
};

}  // namespace engine
