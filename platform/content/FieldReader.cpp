/*
 * Each JSON value is turned into a FieldValue by the kind of its field, and checked against the
 * registry, the scene and the content folder on the way. Plain values go to ValueReader, while
 * enums, references, assets and bindings have their own methods here. Component fields and binding
 * targets both go through readObject, so paths resolve alike for them. Trouble found here is
 * thrown as a ContentError without file or field, which the caller has to add.
 */
#include "platform/content/FieldReader.h"

#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ValueReader.h"

namespace engine {

namespace {

std::string enumNames(const EnumInfo& info) {
  std::string out;
  for (auto& [name, value] : info.values) out += (out.empty() ? "" : ", ") + name;
  return out;
}

bool carries(const GameObject& object, const ClassInfo& wanted) {
  for (auto& c : object.components()) {
    const ClassInfo* info = c->classInfo();
    // A component of a derived class counts too; one without class info or about to be destroyed
    // does not.
    if (info && !c->destroyPending() && ClassRegistry::get().isA(*info, wanted)) return true;
  }
  return false;
}

}  // namespace

FieldValue FieldReader::read(const FieldInfo& field, const nlohmann::json& v) const {
  switch (field.kind) {
    case FieldKind::Int:
      return ValueReader::readInt(v);
    case FieldKind::Float:
      return ValueReader::readFloat(v);
    case FieldKind::Bool:
      return ValueReader::readBool(v);
    case FieldKind::String:
      return ValueReader::readString(v);
    case FieldKind::Enum:
      return readEnum(field, v);
    case FieldKind::Object:
      return readObject(v);
    case FieldKind::Component:
      return readComponent(field, v);
    case FieldKind::Sprite:
      return readAsset(v, true);
    case FieldKind::Clip:
      return readAsset(v, false);
    case FieldKind::Color:
      return ValueReader::readColor(v);
    case FieldKind::Vec2:
      return ValueReader::bounded(ValueReader::readVec2(v), v);
    case FieldKind::Vec3:
      return ValueReader::bounded(ValueReader::readVec3(v), v);
    case FieldKind::Data:
      return DataValue(v);
    case FieldKind::Binding:
      return readBinding(v);
  }
  // The switch has no default label, so a compiler can warn when a new kind is not handled; a
  // value outside the listed kinds ends here.
  throw ContentError("a field of an unknown kind");
}

FieldValue FieldReader::readEnum(const FieldInfo& field, const nlohmann::json& v) const {
  const EnumInfo* info = field.enumInfo();
  if (v.is_string()) {
    // Without enum info no name can be parsed, so such a field accepts numbers only.
    std::optional<int> value = info ? info->parse(v.get<std::string>()) : std::nullopt;
    if (!value)
      throw ContentError(
          "no value named " + v.dump() +
          (info ? " in " + info->name + " (" + enumNames(*info) + ")" : " (an unnamed enumeration)"));
    return *value;
  }
  if (!v.is_number())
    throw ContentError("expected " +
                       (info ? "a value name of " + info->name + " (" + enumNames(*info) + ") or its number"
                             : std::string("a value name or its number")) +
                       ", got " + ValueReader::show(v));
  int number = ValueReader::readInt(v);
  // With no enum info there is nothing to check against, so any integer passes. Otherwise it must
  // equal a listed value: with 0, 1 and 2 declared, 3 is refused.
  bool declared = !info;
  if (info)
    for (auto& [name, value] : info->values) declared = declared || value == number;
  if (!declared)
    throw ContentError(std::to_string(number) + " is not a value of " + info->name + " (" + enumNames(*info) +
                       ")");
  return number;
}

GameObject* FieldReader::readObject(const nlohmann::json& v) const {
  if (v.is_null()) return nullptr;
  if (!v.is_string()) throw ContentError("expected a path to an object or null, got " + ValueReader::show(v));
  return ObjectPath::resolve(v.get<std::string>(), m_holder, m_paths);
}

FieldValue FieldReader::readComponent(const FieldInfo& field, const nlohmann::json& v) const {
  GameObject* object = readObject(v);
  // The cast keeps the null typed as a component, as distinct from the null GameObject pointer
  // that an object field yields.
  if (!object) return static_cast<Component*>(nullptr);
  // A field without a pick function is reported like an object that lacks the component.
  Component* c = field.pick ? field.pick(*object) : nullptr;
  if (!c) throw ContentError("\"" + object->path() + "\" has no " + field.refClassName() + " component");
  return c;
}

FieldValue FieldReader::readAsset(const nlohmann::json& v, bool sprite) const {
  std::string name = ValueReader::readString(v);
  // An empty name skips the lookup, so a field may name no asset.
  if (name.empty()) return name;
  std::string path = sprite ? m_content.spritePath(name) : m_content.soundPath(name);
  if (path.empty())
    throw ContentError(std::string(sprite ? "no sprite" : "no sound clip") + " named \"" + name + "\"");
  // Only sprites are checked for being drawable. For a sound the empty literal becomes a temporary
  // string, which the reference keeps alive through the if. The message cuts dir() and one
  // separator off the path, so the path must begin with them.
  if (const std::string& problem = sprite ? m_content.spriteProblem(path) : ""; !problem.empty())
    throw ContentError("the sprite \"" + name + "\" (" + path.substr(m_content.dir().size() + 1) + ") " +
                       problem);
  return name;
}

FieldValue FieldReader::readBinding(const nlohmann::json& v) const {
  if (v.is_null()) return MethodBinding{};
  if (!v.is_object() || !v.contains("target") || !v.contains("method"))
    throw ContentError("expected {\"target\": path, \"method\": \"Class.Method\", \"arg\": n}, got " +
                       ValueReader::show(v));
  // Refusing unknown keys matters because "arg" is optional: a misspelt "args" would otherwise go
  // unnoticed for a method that takes no number.
  for (auto& [key, value] : v.items())
    if (key != "target" && key != "method" && key != "arg")
      throw ContentError("unknown key \"" + key + "\" in a binding (target, method, arg)");
  std::string method = ValueReader::readString(v["method"]);
  // The split is at the first dot: "Door.Open" gives class "Door" and method "Open", while "A.B.C"
  // would look for a method "B.C" in "A".
  size_t dot = method.find('.');
  if (dot == std::string::npos)
    throw ContentError("the method \"" + method + "\" is not written Class.Method");
  GameObject* target = readObject(v["target"]);
  // The target may still be null here. Class, method and argument are checked first, so their
  // errors are reported before a missing target.
  MethodBinding b{&m_scene, target, method.substr(0, dot), method.substr(dot + 1), {}};
  const ClassInfo* info = ClassRegistry::get().find(b.className);
  if (!info) throw ContentError("no class named \"" + b.className + "\"");
  const MethodInfo* m = info->method(b.method);
  if (!m) throw ContentError(b.className + " has no method \"" + b.method + "\"");
  if (v.contains("arg")) b.arg = ValueReader::readInt(v["arg"]);
  // The argument must match the declaration both ways: missing where a number is taken, or given
  // where none is, stops the build of the binding.
  if (m->takesInt && !b.arg) throw ContentError(method + " takes a number: give \"arg\"");
  if (!m->takesInt && b.arg) throw ContentError(method + " takes no argument");
  // This has to come before the next check, which dereferences the target.
  if (!target) throw ContentError("a binding needs a target object");
  if (!carries(*target, *info))
    throw ContentError("\"" + target->path() + "\" has no " + b.className + " component");
  return b;
}

}  // namespace engine
