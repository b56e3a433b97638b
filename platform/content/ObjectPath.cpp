/*
 * Turns a slash-separated path into a pointer to one object of the tree. resolve splits the path,
 * refuses empty names, lets start pick the first object, then walks the remaining parts through
 * parent links and child lists. Names are matched by uniqueNamed, so zero or several matches end
 * in a ContentError instead of a guess; the exception is a template's own name, which start
 * compares directly.
 */
#include "platform/content/ObjectPath.h"

#include "platform/content/ContentError.h"
#include "platform/core/GameObject.h"

namespace engine {

namespace {

// Keeps empty parts: "a//b" gives "a", "", "b" and "/a" gives "", "a". resolve depends on this to
// reject such paths.
std::vector<std::string> split(std::string_view path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    parts.emplace_back(
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) return parts;
    start = slash + 1;
  }
}

[[noreturn]] void noObject(std::string_view path, const std::string& why) {
  throw ContentError("no object at \"" + std::string(path) + "\": " + why);
}

GameObject* uniqueNamed(const std::vector<GameObject*>& candidates, const std::string& name,
                        std::string_view path, const std::string& under) {
  GameObject* found = nullptr;
  int count = 0;
  for (GameObject* c : candidates)
    if (c->name == name) found = c, ++count;
  if (count == 0) noObject(path, under + " has no child \"" + name + "\"");
  if (count > 1)
    throw ContentError("the path \"" + std::string(path) + "\" is ambiguous: " + under + " has " +
                       std::to_string(count) + " children named \"" + name + "\"");
  return found;
}

std::vector<GameObject*> childrenOf(const GameObject& o) {
  std::vector<GameObject*> out;
  for (auto& child : o.children()) out.push_back(child.get());
  return out;
}

GameObject* start(std::string_view path, const std::string& first, GameObject& holder,
                  const ObjectPath::Scope& scope) {
  if (first == "." || first == "..") return &holder;
  // Tested before roots is touched, because the scopes SceneBuilder makes for templates leave
  // roots null.
  if (scope.instance) {
    if (first != scope.templateName)
      noObject(path, "inside template \"" + scope.templateName + "\" absolute paths start with \"" +
                         scope.templateName + "\" (or use ./ and ../)");
    return scope.instance;
  }
  return uniqueNamed(*scope.roots, first, path, "the scene");
}

}  // namespace

bool ObjectPath::validName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/:") == std::string_view::npos;
}

GameObject* ObjectPath::resolve(std::string_view path, GameObject& holder, const Scope& scope) {
  if (path.empty()) throw ContentError("an empty path (write null for no object)");
  std::vector<std::string> parts = split(path);
  for (auto& part : parts)
    if (part.empty()) noObject(path, "a path has no empty names");
  GameObject* node = start(path, parts[0], holder, scope);
  bool relative = parts[0] == "." || parts[0] == "..";
  // A relative path begins at part 0 because start returned the holder without applying "." or
  // "..": "../Cab" climbs here first, then finds Cab. An absolute path begins at 1, its first name
  // being used up already.
  for (size_t i = relative ? 0 : 1; i < parts.size(); ++i) {
    if (parts[i] == ".") continue;
    if (parts[i] == "..") {
      if (!node->parent())
        throw ContentError("the path \"" + std::string(path) + "\" climbs above the scene");
      node = node->parent();
      continue;
    }
    node = uniqueNamed(childrenOf(*node), parts[i], path, "\"" + node->path() + "\"");
  }
  return node;
}

}  // namespace engine
