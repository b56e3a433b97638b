#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

/// Object references in content files. A path is a list of names joined by '/':
///   "Canvas/Truck/Door"  absolute: starts at a root object of the scene file; inside a
///                        template it starts with the template's name, which stands for
///                        the instance ("Fire/Flame" is the instance's child Flame);
///   "./Door", "../Cab"   relative to the object holding the field ("." itself, ".." its parent).
/// Each name must match exactly one child; ".." may climb out of a template instance.
class ObjectPath {
 public:
  struct Scope {
    const std::vector<GameObject*>* roots = nullptr;  // the scene file's root objects
    GameObject* instance = nullptr;                   // inside a template: the instance's root
    std::string templateName;
  };

  /// The object at path; throws ContentError saying which step failed.
  static GameObject* resolve(std::string_view path, GameObject& holder, const Scope& scope);
  /// True for names usable in paths (not empty, no '/' or ':', not "." or "..").
  static bool validName(std::string_view name);
};

}  // namespace engine
