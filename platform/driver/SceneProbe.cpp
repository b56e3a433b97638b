/*
 * Answers a driver script's questions about the running game: which object a target names, where
 * it is on screen and what a query reads. evaluate picks the way by the query's kind; targets are
 * resolved by object, and members are found by name through ClassRegistry and turned into a Value.
 * Scene objects are looked up afresh for each call, so an answer holds for the moment it is given.
 * An Answer is missing when the scene lacks the thing right now, and unsupported when the classes
 * or the SDK at hand cannot serve the query.
 */
#include "platform/driver/SceneProbe.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Screen.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/driver/AdsProbe.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/storage/SavedPrefs.h"
#include "platform/ui/Selectable.h"

namespace engine {

namespace {

std::string colorText(Color c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char out[16];
  std::snprintf(out, sizeof out, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return out;
}

/// A field's or property's value as a script sees it: numbers, flags, strings;
/// objects and components by their object's name, enumerations as number and name.
Value toValue(const FieldValue& v, const FieldInfo* field) {
  // One overload for each kind of value a FieldValue can hold; std::visit picks the matching one.
  // A null object or component reads as empty text.
  struct Visit {
    const FieldInfo* field;
    Value operator()(std::monostate) const { return Value::ofText(""); }
    Value operator()(int i) const {
      // Only a field carries the enumeration's names. Callers that pass a null field, as for
      // properties, get the plain number.
      const EnumInfo* e = field && field->kind == FieldKind::Enum ? field->enumInfo() : nullptr;
      return e ? Value::ofNumberAndText(i, e->nameOf(i)) : Value::ofNumber(i);
    }
    Value operator()(float f) const { return Value::ofNumber(f); }
    Value operator()(bool b) const { return Value::ofFlag(b); }
    Value operator()(const std::string& s) const { return Value::ofText(s); }
    Value operator()(GameObject* o) const { return Value::ofText(o ? o->name : ""); }
    Value operator()(Component* c) const { return Value::ofText(c ? c->gameObject().name : ""); }
    Value operator()(Vec2 p) const { return Value::ofText(nlohmann::json{p.x, p.y}.dump()); }
    Value operator()(Vec3 p) const { return Value::ofText(nlohmann::json{p.x, p.y, p.z}.dump()); }
    Value operator()(Color c) const { return Value::ofText(colorText(c)); }
    Value operator()(const DataValue& d) const { return Value::ofText(d.json().dump()); }
    Value operator()(const MethodBinding& b) const { return Value::ofText(b.className + "." + b.method); }
  };
  return std::visit(Visit{field}, v);
}

/// A field (a list gives its count) or property of one component, if its class declares it.
std::optional<Value> readMember(Component* c, const ClassInfo& info, const std::string& name) {
  // Fields win over properties of the same name. A static field can be read with a null component;
  // a property needs an instance.
  if (const FieldInfo* f = info.field(name)) {
    if (f->list) return Value::ofNumber(static_cast<double>(f->size(c)));
    return toValue(f->get(c, 0), f);
  }
  if (const PropertyInfo* p = info.property(name); p && c) return toValue(p->get(*c), nullptr);
  return std::nullopt;
}

/// The raw value of the first component on an object that declares the member.
std::optional<FieldValue> rawMemberOf(GameObject& object, const std::string& name) {
  // Components are tried in the object's order, and those being removed are passed over. A static
  // or list field does not count, so the search goes on to a property of that name and then to the
  // next component.
  for (auto& c : object.components()) {
    const ClassInfo* info = c->classInfo();
    if (!info || c->destroyPending()) continue;
    if (const FieldInfo* f = info->field(name); f && !f->isStatic && !f->list) return f->get(c.get(), 0);
    if (const PropertyInfo* p = info->property(name)) return p->get(*c);
  }
  return std::nullopt;
}

/// Whether the object has a component of the class (or one derived from it) that is not being removed.
bool carries(GameObject& object, const std::string& className) {
  const ClassRegistry& registry = ClassRegistry::get();
  // An unknown class name leaves wanted null, and the answer is then false rather than an error.
  const ClassInfo* wanted = registry.find(className);
  for (auto& c : object.components())
    if (wanted && c->classInfo() && !c->destroyPending() && registry.isA(*c->classInfo(), *wanted))
      return true;
  return false;
}

// The mean of the four corners does not depend on the pivot: corners (0,0), (0,2), (4,2) and (4,0)
// sum to (8,4) and give (2,1).
Vec2 centreOf(const GameObject& object) {
  Vec2 corners[4];
  object.transform().worldCorners(corners);
  return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
}

}  // namespace

SceneProbe::SceneProbe(Engine& engine) : SceneProbe(engine, SoundClasses{}) {}

SceneProbe::SceneProbe(Engine& engine, SoundClasses sound) : m_engine(engine), m_sound(std::move(sound)) {}

// Components that are active and enabled and are of the class or one derived from it. The order of
// this list is what owner indexes and class targets count in.
std::vector<Component*> SceneProbe::live(const ClassInfo& info) const {
  std::vector<Component*> out;
  const ClassRegistry& registry = ClassRegistry::get();
  for (Component* c : m_engine.scene().findComponents<Component>()) {
    const ClassInfo* own = c->classInfo();
    if (own && c->isActiveAndEnabled() && registry.isA(*own, info)) out.push_back(c);
  }
  return out;
}

// Resolves a target to one object, or returns null with the reason in why. Names, tags and classes
// gather their candidates and take the one at t.index; a class field is followed from its holder
// to the object it refers to.
GameObject* SceneProbe::object(const Target& t, std::string& why) const {
  // Indexes start at 0: with two objects found, index 1 is the last, and index 2 gives a reason
  // beginning "only 2".
  auto pick = [&](const std::vector<GameObject*>& found, const char* what) -> GameObject* {
    if (t.index < static_cast<int>(found.size())) return found[t.index];
    why = found.empty() ? std::string("no ") + what + " " + t.text
                        : std::string("only ") + std::to_string(found.size()) + " " + what + " for " + t.text;
    return nullptr;
  };
  switch (t.kind) {
    case Target::Kind::Point:
      why = "a screen point names no object";
      return nullptr;
    case Target::Kind::Name:
      return pick(m_engine.scene().findAllByName(t.name), "active object");
    case Target::Kind::Tag:
      return pick(m_engine.scene().findAllByTag(t.name), "active object");
    case Target::Kind::Class: {
      const ClassInfo* info = ClassRegistry::get().find(t.name);
      // One entry for each matching component, so an object with two of them takes two indexes.
      std::vector<GameObject*> objects;
      if (info)
        for (Component* c : live(*info)) objects.push_back(&c->gameObject());
      return pick(objects, "live behaviour");
    }
    case Target::Kind::ClassField:
      break;
  }
  // Two indexes are at work from here: t.owner picks the live component that holds the field,
  // t.index the item within the field. An unknown class is reported like an unknown field.
  const ClassInfo* info = ClassRegistry::get().find(t.name);
  const FieldInfo* f = info ? info->field(t.field) : nullptr;
  if (!f) {
    why = t.name + " has no field " + t.field;
    return nullptr;
  }
  // Stays null for a static field, which belongs to no component.
  Component* holder = nullptr;
  if (!f->isStatic && !(holder = owner(*info, t.owner, why))) return nullptr;
  size_t n = f->size(holder);
  if (static_cast<size_t>(t.index) >= n) {
    why =
        t.name + "." + t.field + " has " + std::to_string(n) + " items, no [" + std::to_string(t.index) + "]";
    return nullptr;
  }
  // The item may be an object or a component, which stands for its object. A null item, one of
  // another type, or an object that is gone or being destroyed is reported as empty.
  FieldValue v = f->get(holder, t.index);
  GameObject* found = nullptr;
  if (auto* o = std::get_if<GameObject*>(&v)) found = *o;
  if (auto* c = std::get_if<Component*>(&v); c && *c) found = &(*c)->gameObject();
  if (found && m_engine.scene().isAlive(found) && !found->destroyPending()) return found;
  why = t.text + " is empty";
  return nullptr;
}

// The live component of the class at this index, or null with a reason that tells none at all from
// too few.
Component* SceneProbe::owner(const ClassInfo& info, int index, std::string& why) const {
  std::vector<Component*> owners = live(info);
  if (index < static_cast<int>(owners.size())) return owners[index];
  why = owners.empty() ? "no live " + info.name
                       : "only " + std::to_string(owners.size()) + " live " + info.name + ", no [" +
                             std::to_string(index) + "]";
  return nullptr;
}

int SceneProbe::count(const Target& t) const {
  std::string why;
  // With an explicit index the target means a single object, so the count is 1 or 0.
  if (t.indexed) return object(t, why) ? 1 : 0;
  Target each = t;
  int n = 0;
  if (t.kind != Target::Kind::ClassField) {
    // Asks for index 0, 1, 2 and so on until one fails: with three objects the request for index 3
    // ends the loop and n is 3. A screen point fails at once and counts 0.
    for (each.index = 0; object(each, why); ++each.index) ++n;
    return n;
  }
  // Every item of the field that holds an object: a list may have empty items between them.
  const ClassInfo* info = ClassRegistry::get().find(t.name);
  const FieldInfo* f = info ? info->field(t.field) : nullptr;
  Component* holder = f && !f->isStatic ? owner(*info, t.owner, why) : nullptr;
  if (!f || (!f->isStatic && !holder)) return 0;
  // The loop runs over the field's size instead of stopping at the first failure: an object, an
  // empty item and another object count as 2.
  for (each.index = 0; each.index < static_cast<int>(f->size(holder)); ++each.index)
    n += object(each, why) != nullptr;
  return n;
}

// Sets at only when the answer is Ok. A point target is taken as it stands; an object is
// represented by its centre.
Answer SceneProbe::screenPoint(const Target& t, Vec2& at) const {
  if (t.kind == Target::Kind::Point) {
    at = t.point;
    return Answer::of({});
  }
  std::string why;
  GameObject* o = object(t, why);
  if (!o) return Answer::missing(why);
  Vec2 world = centreOf(*o);
  // Each screen canvas maps its own units to pixels (an ad's canvas may scale unlike the scene's).
  if (Canvas* canvas = Canvas::of(*o))
    at = canvas->canvasToScreen(world);
  else
    at = m_engine.renderer() ? m_engine.renderer()->worldToScreen(world) : Screen::toPixels(world);
  return Answer::of({});
}

Answer SceneProbe::evaluate(const Query& q) const {
  using K = Query::Kind;
  switch (q.kind) {
    case K::Scene:
      return Answer::of(Value::ofText(m_engine.scenes().activeSceneName()));
    case K::Active: {
      std::string why;
      // A target that is not found reads as false here, so a script can ask whether something is
      // gone without getting a missing answer.
      GameObject* o = object(*q.target, why);
      return Answer::of(Value::ofFlag(o && o->activeInHierarchy()));
    }
    case K::Count:
      return Answer::of(Value::ofNumber(count(*q.target)));
    case K::Field:
    case K::Static:
      return member(q);
    case K::Timescale:
      return Answer::of(Value::ofNumber(Time::timeScale()));
    case K::Logs:
      return Answer::of(Value::ofNumber(Log::countContaining(q.arg)));
    case K::Pref: {
      std::optional<SavedPrefs::Value> v = SavedPrefs::get(q.arg);
      if (!v) return Answer::of(Value::ofNumberAndText(0, ""));  // a missing key reads 0 or ""
      if (auto* i = std::get_if<int>(&*v)) return Answer::of(Value::ofNumber(*i));
      return Answer::of(Value::ofText(std::get<std::string>(*v)));
    }
    case K::Events:
      return Answer::of(Value::ofNumber(AnalyticsClient::eventCount(q.arg)));
    case K::Clip:
    case K::Volume:
    case K::Muted:
      return sound(q);
    case K::Banner:
    case K::FullscreenAd: {
      AdsProbe* ads = AdsProbe::current();
      if (!ads) return Answer::unsupported(q.text + ": the ads SDK is not available yet");
      return Answer::of(Value::ofText(q.kind == K::Banner ? ads->banner(q.arg) : ads->fullscreenAd()));
    }
    // The remaining kinds are about one object and need q.target.
    default:
      return objectValue(q);
  }
}

// A static field is answered first, without looking for an instance, even when the query is not
// marked static. Otherwise a live owner is needed: having none is missing, while a member its
// class does not declare is unsupported.
Answer SceneProbe::member(const Query& q) const {
  const ClassInfo* info = ClassRegistry::get().find(q.className);
  if (!info) return Answer::unsupported("unknown class " + q.className);
  const FieldInfo* f = info->field(q.member);
  if (f && f->isStatic) return Answer::of(*readMember(nullptr, *info, q.member));
  if (q.kind == Query::Kind::Static)
    return Answer::unsupported(q.className + " has no static field " + q.member);
  std::string why;
  Component* holder = owner(*info, q.owner, why);
  if (!holder) return Answer::missing(why);
  if (auto v = readMember(holder, *info, q.member)) return Answer::of(*v);
  return Answer::unsupported(q.className + " has no field " + q.member);
}

// Transform values are read directly. Other kinds leave the switch and are looked up by member
// name on the object's components.
Answer SceneProbe::objectValue(const Query& q) const {
  std::string why;
  GameObject* o = object(*q.target, why);
  if (!o) return Answer::missing(why);
  const RectTransform& t = o->transform();
  using K = Query::Kind;
  switch (q.kind) {
    case K::Lx:
      return Answer::of(Value::ofNumber(t.localPosition().x));
    case K::Ly:
      return Answer::of(Value::ofNumber(t.localPosition().y));
    case K::Ax:
      return Answer::of(Value::ofNumber(t.anchoredPosition().x));
    case K::Ay:
      return Answer::of(Value::ofNumber(t.anchoredPosition().y));
    case K::Sx:
      return Answer::of(Value::ofNumber(t.localScale().x));
    case K::Sy:
      return Answer::of(Value::ofNumber(t.localScale().y));
    case K::Rz:
      return Answer::of(Value::ofNumber(t.localEulerAngles().z));
    case K::Ry:
      return Answer::of(Value::ofNumber(t.localEulerAngles().y));
    case K::Has:
      return Answer::of(Value::ofFlag(carries(*o, q.className)));
    case K::Interactable:
      // A button reacts only while its component is enabled, interactable and not blocked by a group.
      for (auto& c : o->components())
        if (auto* s = dynamic_cast<Selectable*>(c.get()); s && !c->destroyPending())
          return Answer::of(Value::ofFlag(s->isInteractable()));
      // Without a Selectable on the object, the table below looks for a member named interactable
      // instead.
      break;
    default:
      break;
  }
  static const std::pair<K, const char*> kMembers[] = {{K::Fill, "fillAmount"},
                                                       {K::Sprite, "sprite"},
                                                       {K::Interactable, "interactable"},
                                                       {K::Playing, "playing"},
                                                       {K::Alpha, "color"}};
  // Each kind reads the first component that declares the member. Alpha is taken from a colour, or
  // from a member named alpha when no component has a colour.
  for (auto& [kind, name] : kMembers) {
    if (kind != q.kind) continue;
    std::optional<FieldValue> raw = rawMemberOf(*o, name);
    if (!raw && kind == K::Alpha) raw = rawMemberOf(*o, "alpha");
    if (!raw) return Answer::missing(q.target->text + " has no component with " + name);
    // Of a colour only the alpha channel is wanted, since Alpha is the kind that maps to "color".
    if (auto* c = std::get_if<Color>(&*raw)) return Answer::of(Value::ofNumber(c->a));
    return Answer::of(toValue(*raw, nullptr));
  }
  return Answer::unsupported("query " + q.text + " is not known");
}

// Finds the audio source a sound query means. "music" looks at the music class; other text is
// taken as the name of a field on the manager class. out is null unless the answer is Ok.
Answer SceneProbe::soundSource(const std::string& source, Component*& out) const {
  out = nullptr;
  const ClassRegistry& registry = ClassRegistry::get();
  const ClassInfo* sourceClass = registry.find(m_sound.source);
  const ClassInfo* holderClass = registry.find(source == "music" ? m_sound.music : m_sound.manager);
  if (!sourceClass || !holderClass)
    return Answer::unsupported("sound queries are not available yet (no " + m_sound.source + ", " +
                               m_sound.manager + " or " + m_sound.music + " class)");
  std::vector<Component*> holders = live(*holderClass);
  if (holders.empty()) return Answer::missing("no live " + holderClass->name);
  // Several live holders may exist; the first one speaks for them.
  Component* holder = holders.front();
  auto isSource = [&](Component* c) {
    return c && c->classInfo() && registry.isA(*c->classInfo(), *sourceClass);
  };
  if (source != "music") {
    const FieldInfo* f = holderClass->field(source);
    // The field must hold a single component; a list or another type cannot name one source.
    if (!f || f->kind != FieldKind::Component || f->list)
      return Answer::unsupported(holderClass->name + " has no sound source field " + source);
    FieldValue v = f->get(holder, 0);
    auto* c = std::get_if<Component*>(&v);
    if (!c || !isSource(*c))
      return Answer::missing(holderClass->name + "." + source + " holds no audio source");
    out = *c;
    return Answer::of({});
  }
  // The music: an audio source the controller holds in a field, else the one on its object.
  for (const FieldInfo* f : holderClass->allFields()) {
    // The first field that holds an audio source wins, so the order of allFields decides when
    // there are several.
    if (f->kind != FieldKind::Component || f->list || f->isStatic) continue;
    FieldValue v = f->get(holder, 0);
    if (auto* c = std::get_if<Component*>(&v); c && isSource(*c)) {
      out = *c;
      return Answer::of({});
    }
  }
  for (auto& c : holder->gameObject().components())
    if (!c->destroyPending() && isSource(c.get())) {
      out = c.get();
      return Answer::of({});
    }
  return Answer::missing(holderClass->name + " has no audio source");
}

Answer SceneProbe::sound(const Query& q) const {
  Component* source = nullptr;
  Answer found = soundSource(q.arg, source);
  if (found.status != Answer::Status::Ok) return found;
  const char* name = q.kind == Query::Kind::Clip     ? "clip"
                     : q.kind == Query::Kind::Volume ? "volume"
                                                     : "muted";
  // The class may declare the name as a field or as a property; readMember takes either.
  std::optional<Value> v = readMember(source, *source->classInfo(), name);
  if (!v) return Answer::unsupported(source->className() + " has no " + name);
  if (q.kind == Query::Kind::Clip && v->text) v = Value::ofText(clipFieldName(*v->text));
  return Answer::of(*v);
}

/// Clips are named by the sound-manager field that holds them, as in the trace.
std::string SceneProbe::clipFieldName(const std::string& clip) const {
  // The clip's own text is returned unchanged when it is empty, when there is no manager class or
  // live manager, or when no field holds it.
  const ClassInfo* manager = ClassRegistry::get().find(m_sound.manager);
  if (clip.empty() || !manager) return clip;
  std::vector<Component*> managers = live(*manager);
  if (managers.empty()) return clip;
  for (const FieldInfo* f : manager->allFields()) {
    if (f->kind != FieldKind::Clip) continue;
    Component* holder = f->isStatic ? nullptr : managers.front();
    // A list field is searched item by item but answers with the field's name alone. If two fields
    // hold the same clip, the earlier one names it.
    for (size_t i = 0; i < f->size(holder); ++i)
      if (FieldValue v = f->get(holder, i); std::get_if<std::string>(&v) && std::get<std::string>(v) == clip)
        return f->name;
  }
  return clip;
}

}  // namespace engine
