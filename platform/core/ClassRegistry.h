#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/DataValue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/MethodBinding.h"
#include "platform/core/Routine.h"

namespace engine {

class GameObject;
class Scene;
class Behaviour;

/// Data: free-form settings (an nlohmann::json member, travelling as a DataValue) that the component reads
/// itself and checks in its validate step. Binding: a method of a class on a target object (buttons, holds,
/// animation events).
enum class FieldKind {
  Int,
  Float,
  Bool,
  String,
  Enum,
  Object,
  Component,
  Sprite,
  Clip,
  Color,
  Vec2,
  Vec3,
  Data,
  Binding
};

/// Names of an enumeration's values (stored as 32-bit integers).
struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int>> values;
  std::optional<int> parse(std::string_view valueName) const;
  std::string nameOf(int value) const;
};

/// A field's value, type-erased. Sprites and clips travel as their names.
using FieldValue = std::variant<std::monostate, int, float, bool, std::string, GameObject*, Component*, Vec2,
                                Vec3, Color, DataValue, MethodBinding>;

/// One declared field of a class: how the loader, the driver and tools read and write it.
struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Int;
  bool list = false;
  bool isStatic = false;
  bool isSelf = false;                     // a static self pointer: the engine sets it as the component wakes
  std::type_index refType = typeid(void);  // Enum: the enumeration; Component: the class
  std::function<size_t(Component*)> size;  // 1 for a scalar
  std::function<void(Component*, size_t)> resize;
  std::function<FieldValue(Component*, size_t)> get;
  /// False when the value has the wrong type (a component of another class included).
  std::function<bool(Component*, size_t, const FieldValue&)> set;
  /// Component references: the component of the referenced class on an object, or null.
  std::function<Component*(GameObject&)> pick;
  /// A list the content must fill with at least this many entries (set, not null): what its behaviour
  /// indexes, or waits to see emptied, to finish.
  size_t leastItems = 0;
  /// An object a flow must press to go on: it must be set and carry a binding with a target.
  bool needsBinding = false;

  const EnumInfo* enumInfo() const;
  std::string refClassName() const;
};

/// How a handler stands to its scene being left. Bindings (taps, holds, animation events) pass one guard:
/// while a change of scene is under way (`SceneManager::leaving`), a binding to a handler that leaves or
/// covers the scene does nothing, so nothing it starts outlives the scene that asked for it.
enum class HandlerKind {
  Plain,
  Leaves,  ///< starts a change of scene; the first one called marks the scene as being left
  Covers,  ///< puts something over the whole screen that pays back into the scene (a full-screen ad)
};

/// A method callable by name from bindings, animation events and the driver.
struct MethodInfo {
  std::string name;
  bool takesInt = false;
  HandlerKind kind = HandlerKind::Plain;
  std::function<void(Component&, std::optional<int>)> call;
};

/// A read-only value computed by the component (is playing, current clip ...), for the driver.
struct PropertyInfo {
  std::string name;
  std::function<FieldValue(Component&)> get;
};

struct ClassInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::type_index base = typeid(void);               // registered base class, if any
  std::unique_ptr<Component> (*create)() = nullptr;  // null for abstract classes
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<PropertyInfo> properties;
  /// Checks a freshly loaded component's settings; returns "" or what is wrong.
  std::function<std::string(Component&)> validate;
  /// Longer lists this class needs of fields declared by a base class: (field name, least entries).
  std::vector<std::pair<std::string, size_t>> inheritedNeeds;

  /// Own fields first, then the base class's.
  const FieldInfo* field(std::string_view fieldName) const;
  const MethodInfo* method(std::string_view methodName) const;
  const PropertyInfo* property(std::string_view propertyName) const;
  std::vector<const FieldInfo*> allFields() const;
  const ClassInfo* baseInfo() const;
  /// The entries a component of this class needs in field: the most that it or a base class states.
  size_t leastItems(const FieldInfo& field) const;
  /// "" when c's value of field meets what this class needs of it, else what is missing.
  std::string unmetNeeds(const FieldInfo& field, Component* c) const;

  /// Appends an entry for the builder to fill (out of line, so each registering file stays small).
  FieldInfo& addField(const char* fieldName);
  MethodInfo& addMethod(const char* methodName);
  PropertyInfo& addProperty(const char* propertyName);
};

/// Builds a class's table in its registration block.
template <class T>
class ClassBuilder;

/// Maps class names to factories, fields and methods.
class ClassRegistry {
 public:
  static ClassRegistry& get();

  template <class T>
  bool add(const char* name, void (*describe)(ClassBuilder<T>&));
  template <class E>
  bool addEnum(const char* name, std::vector<std::pair<std::string, int>> values) {
    return addEnum(typeid(E), name, std::move(values));
  }

  const ClassInfo* find(std::string_view name) const;
  const ClassInfo* find(std::type_index type) const;
  const EnumInfo* findEnum(std::type_index type) const;
  std::vector<const ClassInfo*> all() const;
  /// True when a component of class `info` is (or derives from) class `target`.
  bool isA(const ClassInfo& info, const ClassInfo& target) const;
  std::unique_ptr<Component> create(std::string_view name) const;

  /// Calls a registered method by name; false if the class has none.
  bool callMethod(Component& target, std::string_view method, std::optional<int> arg) const;

  /// Points the static self pointers of a waking component's class (and its bases) at it.
  void setSelfPointers(Component& waking) const;
  /// Clears static self pointers that refer to a component being destroyed.
  void clearStaticReferences(Component& dying) const;
  /// Clears fields of live components that refer to dying objects or components, and the targets of
  /// bindings (button, hold and other method bindings) on dying objects.
  void clearReferences(Scene& scene, const std::unordered_set<const void*>& dying) const;

 private:
  ClassInfo& addClass(const char* name, std::type_index type);
  bool addEnum(std::type_index type, const char* name, std::vector<std::pair<std::string, int>> values);

  std::unordered_map<std::string, std::unique_ptr<ClassInfo>> m_byName;
  std::unordered_map<std::type_index, ClassInfo*> m_byType;
  std::unordered_map<std::type_index, EnumInfo> m_enums;
};

namespace detail {

template <class M>
struct FieldTraits;  // kind of a member type

template <class V>
constexpr FieldKind scalarKind() {
  if constexpr (std::is_same_v<V, bool>)
    return FieldKind::Bool;
  else if constexpr (std::is_same_v<V, int>)
    return FieldKind::Int;
  else if constexpr (std::is_floating_point_v<V>)
    return FieldKind::Float;
  else if constexpr (std::is_same_v<V, std::string>)
    return FieldKind::String;
  else if constexpr (std::is_enum_v<V>)
    return FieldKind::Enum;
  else if constexpr (std::is_same_v<V, GameObject*>)
    return FieldKind::Object;
  else if constexpr (std::is_pointer_v<V>)
    return FieldKind::Component;
  else if constexpr (std::is_same_v<V, Sprite>)
    return FieldKind::Sprite;
  else if constexpr (std::is_same_v<V, AudioClip>)
    return FieldKind::Clip;
  else if constexpr (std::is_same_v<V, Color>)
    return FieldKind::Color;
  else if constexpr (std::is_same_v<V, Vec2>)
    return FieldKind::Vec2;
  else if constexpr (std::is_same_v<V, Vec3>)
    return FieldKind::Vec3;
  else if constexpr (std::is_same_v<V, nlohmann::json>)
    return FieldKind::Data;
  else if constexpr (std::is_same_v<V, MethodBinding>)
    return FieldKind::Binding;
  else
    static_assert(sizeof(V) == 0, "unsupported field type");
}

template <class V>
FieldValue toValue(const V& v) {
  constexpr FieldKind k = scalarKind<V>();
  if constexpr (k == FieldKind::Enum)
    return static_cast<int>(v);
  else if constexpr (k == FieldKind::Float)
    return static_cast<float>(v);
  else if constexpr (k == FieldKind::Component)
    return static_cast<Component*>(v);
  else if constexpr (k == FieldKind::Sprite || k == FieldKind::Clip)
    return v.name;
  else if constexpr (k == FieldKind::Data)
    return DataValue(v);  // the registering file includes the JSON library
  else
    return v;
}

template <class V>
bool fromValue(V& out, const FieldValue& value) {
  constexpr FieldKind k = scalarKind<V>();
  if constexpr (k == FieldKind::Enum) {
    if (auto* i = std::get_if<int>(&value)) return out = static_cast<V>(*i), true;
  } else if constexpr (k == FieldKind::Float) {
    if (auto* f = std::get_if<float>(&value)) return out = static_cast<V>(*f), true;
    if (auto* i = std::get_if<int>(&value)) return out = static_cast<V>(*i), true;
  } else if constexpr (k == FieldKind::Component) {
    if (std::holds_alternative<std::monostate>(value)) return out = nullptr, true;
    if (auto* c = std::get_if<Component*>(&value)) {
      if (!*c) return out = nullptr, true;
      auto* typed = dynamic_cast<V>(*c);
      if (!typed) return false;
      return out = typed, true;
    }
  } else if constexpr (k == FieldKind::Object) {
    if (std::holds_alternative<std::monostate>(value)) return out = nullptr, true;
    if (auto* o = std::get_if<GameObject*>(&value)) return out = *o, true;
  } else if constexpr (k == FieldKind::Sprite || k == FieldKind::Clip) {
    if (auto* s = std::get_if<std::string>(&value)) return out = V{*s}, true;
  } else if constexpr (k == FieldKind::Data) {
    if (auto* d = std::get_if<DataValue>(&value)) return out = d->json(), true;
  } else {
    if (auto* v = std::get_if<V>(&value)) return out = *v, true;
  }
  return false;
}

template <class V>
struct IsVector : std::false_type {
  using Element = V;
};
template <class V, class A>
struct IsVector<std::vector<V, A>> : std::true_type {
  using Element = V;
};

template <class M>
void describeType(FieldInfo& f) {
  using V = typename IsVector<M>::Element;
  f.list = IsVector<M>::value;
  f.kind = scalarKind<V>();
  if constexpr (std::is_enum_v<V>) f.refType = typeid(V);
  if constexpr (std::is_pointer_v<V> && !std::is_same_v<V, GameObject*>) {
    using U = std::remove_pointer_t<V>;
    static_assert(std::is_base_of_v<Component, U>, "pointer fields hold GameObject* or a component");
    f.refType = typeid(U);
    f.pick = [](GameObject& o) -> Component* { return o.template getComponent<U>(); };
  }
}

template <class M>
void bindAccess(FieldInfo& f, std::function<M*(Component*)> address) {
  describeType<M>(f);
  if constexpr (IsVector<M>::value) {
    using V = typename IsVector<M>::Element;
    f.size = [address](Component* c) { return address(c)->size(); };
    f.resize = [address](Component* c, size_t n) { address(c)->resize(n); };
    f.get = [address](Component* c, size_t i) -> FieldValue {
      auto& v = *address(c);
      return i < v.size() ? toValue<V>(v[i]) : FieldValue{};
    };
    f.set = [address](Component* c, size_t i, const FieldValue& value) {
      auto& v = *address(c);
      if (i >= v.size()) return false;
      V item = v[i];
      if (!fromValue<V>(item, value)) return false;
      v[i] = std::move(item);
      return true;
    };
  } else {
    f.size = [](Component*) -> size_t { return 1; };
    f.resize = [](Component*, size_t) {};
    f.get = [address](Component* c, size_t) { return toValue<M>(*address(c)); };
    f.set = [address](Component* c, size_t, const FieldValue& value) {
      return fromValue<M>(*address(c), value);
    };
  }
}

}  // namespace detail

template <class T>
class ClassBuilder {
 public:
  using Type = T;
  explicit ClassBuilder(ClassInfo& info) : m_info(info) {}

  /// Inherits the fields and methods registered for Base.
  template <class Base>
  ClassBuilder& base() {
    static_assert(std::is_base_of_v<Base, T>);
    m_info.base = typeid(Base);
    return *this;
  }

  template <class M>
  ClassBuilder& field(const char* name, M T::*member) {
    detail::bindAccess<M>(m_info.addField(name),
                          [member](Component* c) { return &(static_cast<T*>(c)->*member); });
    return *this;
  }

  /// The field declared last must hold at least n entries: RESCUE_FIELD(AllTruckParts).atLeast(1).
  ClassBuilder& atLeast(size_t n) {
    m_info.fields.back().leastItems = n;
    return *this;
  }

  /// A list declared by a base class that this class needs longer: c.atLeast("HandIndications", 4).
  ClassBuilder& atLeast(const char* inheritedField, size_t n) {
    m_info.inheritedNeeds.emplace_back(inheritedField, n);
    return *this;
  }

  /// The object field declared last is pressed by a flow: it must carry a bound button.
  ClassBuilder& bound() {
    m_info.fields.back().needsBinding = true;
    return *this;
  }

  /// A check run by the loader after the fields are set: `std::string T::validateContent()`.
  ClassBuilder& validate(std::string (T::*check)()) {
    m_info.validate = [check](Component& c) { return (static_cast<T&>(c).*check)(); };
    return *this;
  }

  /// A read-only property from a const getter: c.property("playing", &T::isPlaying).
  template <class R>
  ClassBuilder& property(const char* name, R (T::*getter)() const) {
    m_info.addProperty(name).get = [getter](Component& c) -> FieldValue {
      return detail::toValue<std::decay_t<R>>((static_cast<T&>(c).*getter)());
    };
    return *this;
  }

  /// A static field (a self pointer such as `instance`, a shared string).
  template <class M>
  ClassBuilder& staticField(const char* name, M* variable) {
    return staticField(name, [variable] { return variable; });
  }

  /// A static field reached through an accessor that returns its address, such as a
  /// field of a plain single object made on first use: [] { return &Run::Instance()->level; }.
  template <std::invocable F>
  ClassBuilder& staticField(const char* name, F address) {
    using M = std::remove_pointer_t<std::invoke_result_t<F>>;
    FieldInfo& f = m_info.addField(name);
    f.isStatic = true;
    detail::bindAccess<M>(f, [address](Component*) { return address(); });
    return *this;
  }

  /// A read-only static value computed when asked, for static state that is no plain
  /// value itself: whether a callback is set, how many listen to a notification.
  template <std::invocable F>
  ClassBuilder& staticProperty(const char* name, F value) {
    using R = std::decay_t<std::invoke_result_t<F>>;
    FieldInfo& f = m_info.addField(name);
    f.isStatic = true;
    f.kind = detail::scalarKind<R>();
    f.size = [](Component*) -> size_t { return 1; };
    f.resize = [](Component*, size_t) {};
    f.get = [value](Component*, size_t) { return detail::toValue<R>(value()); };
    f.set = [](Component*, size_t, const FieldValue&) { return false; };
    return *this;
  }

  /// The class's static self pointer (`instance`, `Instance`): set by the engine to each
  /// component of the class as it wakes (the last one wins), cleared when that one is destroyed.
  template <class U>
  ClassBuilder& self(const char* name, U** variable) {
    static_assert(std::is_base_of_v<U, T>, "a self pointer holds its own class");
    staticField(name, variable);
    m_info.fields.back().isSelf = true;
    return *this;
  }

  template <class R>
  ClassBuilder& method(const char* name, R (T::*fn)(), HandlerKind kind = HandlerKind::Plain) {
    MethodInfo& m = m_info.addMethod(name);
    m.kind = kind;
    m.call = [fn](Component& c, std::optional<int>) {
      run(static_cast<T&>(c), [&] { return (static_cast<T&>(c).*fn)(); });
    };
    return *this;
  }

  template <class R, class A>
  ClassBuilder& method(const char* name, R (T::*fn)(A), HandlerKind kind = HandlerKind::Plain) {
    static_assert(std::is_integral_v<A> || std::is_enum_v<A>, "methods take no argument or an int");
    MethodInfo& m = m_info.addMethod(name);
    m.takesInt = true;
    m.kind = kind;
    m.call = [fn](Component& c, std::optional<int> arg) {
      run(static_cast<T&>(c), [&] { return (static_cast<T&>(c).*fn)(static_cast<A>(arg.value_or(0))); });
    };
    return *this;
  }

 private:
  template <class F>
  static void run(T& self, F&& call) {
    if constexpr (std::is_same_v<decltype(call()), Routine>) {
      static_assert(std::is_base_of_v<Behaviour, T>, "only behaviours own routines");
      self.startRoutine(call());
    } else {
      call();
    }
  }
  ClassInfo& m_info;
};

template <class T>
bool ClassRegistry::add(const char* name, void (*describe)(ClassBuilder<T>&)) {
  ClassInfo& info = addClass(name, typeid(T));
  // A plain class (no component) registers only static fields, for the driver.
  if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> &&
                std::is_default_constructible_v<T>)
    info.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
  ClassBuilder<T> builder(info);
  describe(builder);
  return true;
}

}  // namespace engine

/// Registers a class and declares its fields and methods:
///   RESCUE_CLASS(Level1Script) { RESCUE_FIELD(Door); }
#define RESCUE_CLASS(T)                                               \
  static void rescueDescribe_##T(::engine::ClassBuilder<T>& c);       \
  [[maybe_unused]] static const bool rescueRegistered_##T =           \
      ::engine::ClassRegistry::get().add<T>(#T, &rescueDescribe_##T); \
  static void rescueDescribe_##T([[maybe_unused]] ::engine::ClassBuilder<T>& c)

/// Entries of a registration block that write each name once, as the member it names:
///   RESCUE_CLASS(GrageScript) { RESCUE_SELF(instance); RESCUE_FIELD(BlourRound2);
///   RESCUE_METHOD(Door_Method); }
#define RESCUE_MEMBER(member) &std::remove_reference_t<decltype(c)>::Type::member
#define RESCUE_FIELD(member) c.field(#member, RESCUE_MEMBER(member))
#define RESCUE_STATIC(member) c.staticField(#member, RESCUE_MEMBER(member))
#define RESCUE_SELF(member) c.self(#member, RESCUE_MEMBER(member))
#define RESCUE_METHOD(member) c.method(#member, RESCUE_MEMBER(member))
/// A handler that starts a change of scene, or covers the screen with a full-screen ad (see HandlerKind).
#define RESCUE_LEAVING_METHOD(member) c.method(#member, RESCUE_MEMBER(member), ::engine::HandlerKind::Leaves)
#define RESCUE_COVERING_METHOD(member) c.method(#member, RESCUE_MEMBER(member), ::engine::HandlerKind::Covers)
#define RESCUE_PROPERTY(member) c.property(#member, RESCUE_MEMBER(member))

#define RESCUE_CONCAT_INNER(a, b) a##b
#define RESCUE_CONCAT(a, b) RESCUE_CONCAT_INNER(a, b)

/// Registers an enumeration's value names:
///   RESCUE_ENUM(GrageToolDrag::Movement, "Movement", {{"Smooth", 0}, {"Fast", 1}});
#define RESCUE_ENUM(E, name, ...)                                           \
  [[maybe_unused]] static const bool RESCUE_CONCAT(rescueEnum_, __LINE__) = \
      ::engine::ClassRegistry::get().addEnum<E>(name, __VA_ARGS__)
