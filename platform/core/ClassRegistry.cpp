/*
 * Keeps the run-time tables through which classes, fields, methods and enumerations are found by
 * name or type, and reads or changes components through them. Registration fills a ClassInfo
 * through the add methods; member lookups then start at a class's own entries and follow baseInfo
 * upward. Fields are reached through type-erased get and set functions, which the content checks
 * and the clearing of references to dying objects share. The name map owns each ClassInfo, and the
 * type map only points at it.
 */
#include "platform/core/ClassRegistry.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace engine {

std::optional<int> EnumInfo::parse(std::string_view valueName) const {
  for (auto& [n, v] : values)
    if (n == valueName) return v;
  return std::nullopt;
}

std::string EnumInfo::nameOf(int value) const {
  for (auto& [n, v] : values)
    if (v == value) return n;
  return std::to_string(value);
}

const EnumInfo* FieldInfo::enumInfo() const { return ClassRegistry::get().findEnum(refType); }

std::string FieldInfo::refClassName() const {
  const ClassInfo* info = ClassRegistry::get().find(refType);
  return info ? info->name : std::string(refType.name());
}

namespace {

// Numbers, booleans, vectors and colours count as set whatever they hold, so 0 is an entry; null
// pointers, empty strings and the empty variant do not.
bool isSet(const FieldValue& v) {
  if (auto* o = std::get_if<GameObject*>(&v)) return *o != nullptr;
  if (auto* c = std::get_if<Component*>(&v)) return *c != nullptr;
  if (auto* s = std::get_if<std::string>(&v)) return !s->empty();  // a sprite or clip name
  return !std::holds_alternative<std::monostate>(v);
}

/// True when one of the object's components holds a binding with a target and a method.
bool carriesBinding(GameObject& object) {
  for (auto& c : object.components()) {
    const ClassInfo* info = c->classInfo();
    // Bindings on a component awaiting destruction do not count.
    if (!info || c->destroyPending()) continue;
    for (const FieldInfo* f : info->allFields()) {
      if (f->kind != FieldKind::Binding || f->isStatic) continue;
      for (size_t i = 0, n = f->size(c.get()); i < n; ++i) {
        FieldValue v = f->get(c.get(), i);
        auto* b = std::get_if<MethodBinding>(&v);
        if (b && b->target.address() && !b->method.empty()) return true;
      }
    }
  }
  return false;
}

}  // namespace

// The largest figure wins, not the nearest: a field declared with 1 and an inherited need of 4
// gives 4, and a smaller need in a derived class cannot lower it.
size_t ClassInfo::leastItems(const FieldInfo& field) const {
  size_t least = field.leastItems;
  for (const ClassInfo* c = this; c; c = c->baseInfo())
    for (auto& [name, n] : c->inheritedNeeds)
      if (name == field.name) least = std::max(least, n);
  return least;
}

std::string ClassInfo::unmetNeeds(const FieldInfo& field, Component* c) const {
  if (size_t least = leastItems(field); least > 0) {
    size_t set = 0;
    // Counts filled entries, not length: a list of 4 with one null has 3 and fails a need of 4.
    for (size_t i = 0, n = field.size(c); i < n; ++i) set += isSet(field.get(c, i)) ? 1 : 0;
    if (set < least)
      return "needs at least " + std::to_string(least) + (least == 1 ? " entry" : " entries") + ", has " +
             std::to_string(set);
  }
  if (field.needsBinding) {
    FieldValue v = field.get(c, 0);
    auto* object = std::get_if<GameObject*>(&v);
    if (!object || !*object) return "needs a button to press, has none";
    if (!carriesBinding(**object))
      return "\"" + (*object)->path() + "\" is pressed to go on but calls nothing (no binding)";
  }
  return "";
}

// Looked up on each call, not stored, so a class may be registered before its base. Null means
// that no base is declared or that the declared one is not registered.
const ClassInfo* ClassInfo::baseInfo() const {
  return base == typeid(void) ? nullptr : ClassRegistry::get().find(base);
}

const FieldInfo* ClassInfo::field(std::string_view fieldName) const {
  for (auto& f : fields)
    if (f.name == fieldName) return &f;
  const ClassInfo* b = baseInfo();
  return b ? b->field(fieldName) : nullptr;
}

const MethodInfo* ClassInfo::method(std::string_view methodName) const {
  for (auto& m : methods)
    if (m.name == methodName) return &m;
  const ClassInfo* b = baseInfo();
  return b ? b->method(methodName) : nullptr;
}

const PropertyInfo* ClassInfo::property(std::string_view propertyName) const {
  for (auto& p : properties)
    if (p.name == propertyName) return &p;
  const ClassInfo* b = baseInfo();
  return b ? b->property(propertyName) : nullptr;
}

// A name declared in both a class and its base appears twice, the derived entry first, whereas
// field returns only that one.
std::vector<const FieldInfo*> ClassInfo::allFields() const {
  std::vector<const FieldInfo*> out;
  for (auto& f : fields) out.push_back(&f);
  if (const ClassInfo* b = baseInfo())
    for (auto* f : b->allFields()) out.push_back(f);
  return out;
}

// The reference holds only until the next addField, which may move the vector's elements.
FieldInfo& ClassInfo::addField(const char* fieldName) {
  FieldInfo& f = fields.emplace_back();
  f.name = fieldName;
  return f;
}

MethodInfo& ClassInfo::addMethod(const char* methodName) {
  MethodInfo& m = methods.emplace_back();
  m.name = methodName;
  return m;
}

PropertyInfo& ClassInfo::addProperty(const char* propertyName) {
  PropertyInfo& p = properties.emplace_back();
  p.name = propertyName;
  return p;
}

// Built on first use, because registrations run from static initialisers, whose order across
// source files is not fixed.
ClassRegistry& ClassRegistry::get() {
  static ClassRegistry registry;
  return registry;
}

ClassInfo& ClassRegistry::addClass(const char* name, std::type_index type) {
  auto info = std::make_unique<ClassInfo>();
  info->name = name;
  info->type = type;
  // Taken before the move below empties info; the object itself stays on the heap at the same
  // address, so m_byType can point at it.
  ClassInfo& added = *info;
  m_byType[type] = &added;
  m_byName[name] = std::move(info);
  return added;
}

bool ClassRegistry::addEnum(std::type_index type, const char* name,
                            std::vector<std::pair<std::string, int>> values) {
  m_enums[type] = EnumInfo{name, std::move(values)};
  return true;
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
  auto it = m_byName.find(std::string(name));
  return it == m_byName.end() ? nullptr : it->second.get();
}

const ClassInfo* ClassRegistry::find(std::type_index type) const {
  auto it = m_byType.find(type);
  return it == m_byType.end() ? nullptr : it->second;
}

const EnumInfo* ClassRegistry::findEnum(std::type_index type) const {
  auto it = m_enums.find(type);
  return it == m_enums.end() ? nullptr : &it->second;
}

std::vector<const ClassInfo*> ClassRegistry::all() const {
  std::vector<const ClassInfo*> out;
  for (auto& [name, info] : m_byName) out.push_back(info.get());
  return out;
}

bool ClassRegistry::isA(const ClassInfo& info, const ClassInfo& target) const {
  for (const ClassInfo* c = &info; c; c = c->baseInfo())
    if (c == &target) return true;
  return false;
}

std::unique_ptr<Component> ClassRegistry::create(std::string_view name) const {
  const ClassInfo* info = find(name);
  return info && info->create ? info->create() : nullptr;
}

// The name may belong to a base class. A method that takes an int receives 0 when arg is empty,
// and one without a parameter ignores arg.
bool ClassRegistry::callMethod(Component& target, std::string_view method, std::optional<int> arg) const {
  const ClassInfo* info = target.classInfo();
  const MethodInfo* m = info ? info->method(method) : nullptr;
  if (!m) return false;
  m->call(target, arg);
  return true;
}

void ClassRegistry::setSelfPointers(Component& waking) const {
  const ClassInfo* info = waking.classInfo();
  if (!info) return;
  // Accessors of static fields ignore the component argument, so null is passed for it.
  for (const FieldInfo* f : info->allFields())
    if (f->isSelf) f->set(nullptr, 0, FieldValue{std::in_place_type<Component*>, &waking});
}

void ClassRegistry::clearStaticReferences(Component& dying) const {
  for (auto& [name, info] : m_byName)
    for (auto& f : info->fields)
      if (f.isStatic && f.kind == FieldKind::Component && !f.list) {
        FieldValue v = f.get(nullptr, 0);
        // The pointer is cleared only if it still names the dying component: if B woke after A and
        // took it over, destroying A leaves B in place.
        if (auto* c = std::get_if<Component*>(&v); c && *c == &dying) f.set(nullptr, 0, FieldValue{});
      }
}

// Addresses of objects and components share the one set, so a reference to either is found with
// the same test.
void ClassRegistry::clearReferences(Scene& scene, const std::unordered_set<const void*>& dying) const {
  if (dying.empty()) return;
  scene.forEachObject([&](GameObject& o) {
    for (auto& c : o.components()) {
      if (dying.count(c.get())) continue;
      const ClassInfo* info = c->classInfo();
      if (!info) continue;
      for (const FieldInfo* f : info->allFields()) {
        bool holdsReference =
            f->kind == FieldKind::Object || f->kind == FieldKind::Component || f->kind == FieldKind::Binding;
        if (f->isStatic || !holdsReference) continue;
        // Cleared list entries become null but stay in place, so the length and the other indexes
        // do not change.
        size_t n = f->size(c.get());
        for (size_t i = 0; i < n; ++i) {
          FieldValue v = f->get(c.get(), i);
          const void* p = nullptr;
          if (auto* obj = std::get_if<GameObject*>(&v)) p = *obj;
          if (auto* comp = std::get_if<Component*>(&v)) p = *comp;
          if (auto* binding = std::get_if<MethodBinding>(&v);
              binding && dying.count(binding->target.address())) {
            // v is a copy, so the change reaches the component only through the set that follows.
            binding->target = {};  // keeps class and method, calls nothing
            f->set(c.get(), i, v);
          } else if (p && dying.count(p)) {
            f->set(c.get(), i, FieldValue{});
          }
        }
      }
    }
  });
}

}  // namespace engine
