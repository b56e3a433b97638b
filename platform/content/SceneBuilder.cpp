/*
 * Turns a scene's JSON into live objects in three passes: build the tree, set the component
 * fields, validate. The first pass recurses from buildEntry through buildObject or buildInstance,
 * creating components at once but queuing their fields in m_pending, where an instance's "set" can
 * still replace them. Each piece of content travels with a Scope that tells which file it was
 * written in, how its paths resolve and which templates it may use. Errors are thrown as Placed,
 * which carries file and object path, and build turns them into its returned text after undoing
 * the work.
 */
#include "platform/content/SceneBuilder.h"

#include <algorithm>

#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FieldReader.h"
#include "platform/content/JsonFile.h"
#include "platform/content/ValueReader.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Scene.h"

namespace engine {

namespace {

// An error that already carries its file and place.
class Placed : public ContentError {
 public:
  using ContentError::ContentError;
};

const std::vector<std::string> kObjectKeys = {"name", "tag", "active", "rect", "components", "children"};
// "components" is absent on purpose: an instance changes its template's components through "set"
// and adds objects through "children".
const std::vector<std::string> kInstanceKeys = {"template", "name", "tag",     "active",
                                                "rect",     "set",  "children"};

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "none" : out;
}

// The spec must already be known to be an object, which the callers test first.
void checkKeys(const nlohmann::json& spec, const std::vector<std::string>& allowed) {
  for (auto& [key, value] : spec.items())
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
      throw ContentError("unknown key \"" + key + "\" (" + joined(allowed) + ")");
}

// A missing key counts as an empty list, but a null or any other non-list is an error. The result
// refers into spec or to the static empty list, so it stays valid only as long as spec does.
const nlohmann::json& listAt(const nlohmann::json& spec, const char* key) {
  static const nlohmann::json empty = nlohmann::json::array();
  if (!spec.contains(key)) return empty;
  const nlohmann::json& v = spec[key];
  if (!v.is_array()) throw ContentError(std::string(key) + ": expected a list, got " + ValueReader::show(v));
  return v;
}

std::string fieldNames(const ClassInfo& info) {
  std::vector<std::string> names;
  // Static fields are left out because applyField refuses them.
  for (const FieldInfo* f : info.allFields())
    if (!f->isStatic) names.push_back(f->name);
  return joined(names);
}

// A label for an object not built yet: its name (or template, or index) under the parent.
std::string placeOf(const nlohmann::json& spec, GameObject* parent, size_t index) {
  // The third entry under Canvas, with neither a usable name nor a template, is reported as
  // "Canvas/[2]".
  std::string label = "[" + std::to_string(index) + "]";
  if (spec.is_object() && spec.contains("name") && spec["name"].is_string())
    label = spec["name"].get<std::string>();
  else if (spec.is_object() && spec.contains("template") && spec["template"].is_string())
    label = spec["template"].get<std::string>();
  return parent ? parent->path() + "/" + label : label;
}

}  // namespace

// The decltype(auto) return lets a reader that returns a reference, such as one calling listAt,
// hand it on without copying the JSON.
template <class F>
decltype(auto) SceneBuilder::placed(const Scope& scope, const std::string& where, F&& read) const {
  try {
    return read();
  } catch (const Placed&) {
    // Placed is itself a ContentError, so this handler must come first. It keeps the innermost
    // place when placed calls nest, instead of adding a second file and path.
    throw;
  } catch (const ContentError& e) {
    fail(scope, where, e.what());
  }
}

std::string SceneBuilder::build(const std::string& sceneName) {
  m_sceneFile = "scenes/" + sceneName + ".json";
  std::string path = m_content.scenePath(sceneName);
  if (path.empty()) return m_sceneFile + ": no such scene file";
  try {
    // The parsed document is a temporary that dies with this statement, so whatever later passes
    // need, such as field values and scene templates, is copied out of it.
    buildDocument(JsonFile::read(path, m_sceneFile));
    // Starts only when the whole tree exists, so a field may refer to an object written further
    // down the file.
    for (PendingComponent& p : m_pending)
      for (const PendingField& f : p.fields) applyField(p, f);
    // A separate loop, since a class's check may look at other components, whose fields must be
    // set by then.
    for (const PendingComponent& p : m_pending) validate(p);
    return "";
  } catch (const ContentError& e) {
    rollback();
    return e.what();
  } catch (const std::exception& e) {
    // Other exceptions carry no place, so only the scene file can be named.
    rollback();
    return m_sceneFile + ": " + e.what();
  }
}

void SceneBuilder::buildDocument(const nlohmann::json& doc) {
  // The scope points at m_roots itself, not a copy, so paths resolved later see the roots added
  // meanwhile.
  Scope& scope = newScope(m_sceneFile, {&m_roots, nullptr, ""}, true);
  const nlohmann::json& objects = placed(scope, "", [&]() -> const nlohmann::json& {
    if (!doc.is_object()) throw ContentError("expected {\"objects\": [...], \"templates\": {...}}");
    checkKeys(doc, {"objects", "templates"});
    if (!doc.contains("objects")) throw ContentError("the scene has no \"objects\" list");
    // Must come before any entry is built, because findTemplate looks in m_local.
    if (doc.contains("templates")) readTemplates(doc["templates"], scope);
    return listAt(doc, "objects");
  });
  for (size_t i = 0; i < objects.size(); ++i) buildEntry(objects[i], nullptr, scope, i);
}

// Stores the bodies unread; buildInstance checks a body when an instance uses it, so a fault in a
// template without instances goes unreported.
void SceneBuilder::readTemplates(const nlohmann::json& templates, const Scope& scope) {
  if (!templates.is_object()) throw ContentError("templates: expected {\"Name\": {object}, ...}");
  for (auto& [name, object] : templates.items()) {
    if (!ObjectPath::validName(name)) fail(scope, "", "templates: \"" + name + "\" is not a usable name");
    m_local[name] = Template{object, m_sceneFile, true};
  }
}

GameObject* SceneBuilder::buildEntry(const nlohmann::json& spec, GameObject* parent, Scope& scope,
                                     size_t index) {
  std::string where = placeOf(spec, parent, index);
  if (!spec.is_object()) fail(scope, where, "expected an object, got " + ValueReader::show(spec));
  if (spec.contains("template")) return buildInstance(spec, parent, scope, where);
  placed(scope, where, [&] { checkKeys(spec, kObjectKeys); });
  return buildObject(spec, readHeader(spec, scope, where, ""), parent, scope, false);
}

// An ordinary object passes an empty fallback and so must give a name itself. A template root
// falls back to the template's name, and an instance to the name its template root ended up with.
SceneBuilder::Header SceneBuilder::readHeader(const nlohmann::json& spec, const Scope& scope,
                                              const std::string& where,
                                              const std::string& fallbackName) const {
  return placed(scope, where, [&] {
    Header h;
    h.name = spec.contains("name") ? ValueReader::readString(spec["name"]) : fallbackName;
    if (h.name.empty()) throw ContentError("name: every object needs a name");
    if (!ObjectPath::validName(h.name))
      throw ContentError("name: \"" + h.name + "\" cannot be used in paths ('/', ':', \".\" or \"..\")");
    if (spec.contains("tag")) h.tag = ValueReader::readString(spec["tag"]);
    if (spec.contains("active")) h.active = ValueReader::readBool(spec["active"]);
    if (spec.contains("rect")) h.rect = RectSettings::parse(spec["rect"]);
    return h;
  });
}

GameObject* SceneBuilder::buildObject(const nlohmann::json& spec, const Header& header, GameObject* parent,
                                      Scope& scope, bool instanceRoot) {
  GameObject* object = m_scene.createObject(header.name, parent);
  // Recorded before anything else can fail, so that rollback also finds a half-built root.
  if (!parent) m_roots.push_back(object);
  // Needed before the children are built: a nested instance's "set" resolves paths with this scope
  // straight away.
  if (instanceRoot) scope.paths.instance = object;
  if (header.tag) object->tag = *header.tag;
  if (header.active) object->setActive(*header.active);
  header.rect.apply(object->transform());
  const nlohmann::json& components =
      placed(scope, object->path(), [&]() -> const nlohmann::json& { return listAt(spec, "components"); });
  for (size_t i = 0; i < components.size(); ++i) addComponent(*object, components[i], scope, i);
  buildChildren(spec, *object, scope);
  return object;
}

// The scope is that of the file the list was written in: the template's for children in its body,
// the outer one for children added by an instance.
void SceneBuilder::buildChildren(const nlohmann::json& spec, GameObject& parent, Scope& scope) {
  const nlohmann::json& children =
      placed(scope, parent.path(), [&]() -> const nlohmann::json& { return listAt(spec, "children"); });
  for (size_t i = 0; i < children.size(); ++i) buildEntry(children[i], &parent, scope, i);
}

GameObject* SceneBuilder::buildInstance(const nlohmann::json& spec, GameObject* parent, Scope& outer,
                                        const std::string& where) {
  std::string name = placed(outer, where, [&] {
    checkKeys(spec, kInstanceKeys);
    return ValueReader::readString(spec["template"]);
  });
  // If A holds an instance of B and B one of A, the stack is [A, B] when A comes up again. Without
  // this test the recursion would not end.
  if (std::find(m_instantiating.begin(), m_instantiating.end(), name) != m_instantiating.end())
    fail(outer, where, "the template \"" + name + "\" contains itself");
  // The reference survives nested instances that load further templates, since inserting into a
  // std::map does not move its elements.
  const Template& t = findTemplate(name, outer, where);
  // Each instance gets its own scope even when the template is the same, because paths.instance
  // differs for each.
  Scope& inner = newScope(t.file, {nullptr, nullptr, name}, t.sceneLocal);
  placed(inner, where, [&] {
    if (!t.object.is_object() || t.object.contains("template"))
      throw ContentError("the template \"" + name + "\" must be one object, not an instance of another");
    checkKeys(t.object, kObjectKeys);
  });
  // The instance's name, tag, active flag and rect keys replace the template root's.
  Header header = readHeader(t.object, inner, where, name);
  // With no name on either side, an instance of Truck is called "Truck": the template's name
  // passes through header into over.
  Header over = readHeader(spec, outer, where, header.name);
  header.name = over.name;
  if (over.tag) header.tag = over.tag;
  if (over.active) header.active = over.active;
  header.rect = header.rect.mergedWith(over.rect);

  m_instantiating.push_back(name);
  GameObject* object = buildObject(t.object, header, parent, inner, true);
  // Popped before the instance's own children are built. They are not part of the template's body,
  // so an instance of Box may hold another Box without counting as a cycle.
  m_instantiating.pop_back();
  buildChildren(spec, *object, outer);
  // Runs last, so it can reach the template's objects as well as the children just added. Nested
  // instances have applied their own "set" by now, so the outermost override of a field wins.
  if (spec.contains("set")) applySet(*object, spec["set"], outer);
  return object;
}

void SceneBuilder::addComponent(GameObject& object, const nlohmann::json& spec, const Scope& scope,
                                size_t index) {
  std::string place = "components[" + std::to_string(index) + "]: ";
  if (!spec.is_object() || !spec.contains("class") || !spec["class"].is_string())
    fail(scope, object.path(), place + "expected {\"class\": \"Name\", \"field\": value, ...}");
  std::string className = spec["class"].get<std::string>();
  const ClassInfo* info = ClassRegistry::get().find(className);
  if (!info) fail(scope, object.path(), place + "no class named \"" + className + "\"");
  if (!info->create) fail(scope, object.path(), place + "the class " + className + " cannot be created");
  PendingComponent pending{object.addComponent(info->create()), info, &scope, {}};
  // Each field keeps its own scope, because an override may later swap in one written in another
  // file.
  for (auto& [key, value] : spec.items())
    if (key != "class") pending.fields.push_back({key, value, &scope});
  // Stores an index, as a pointer into m_pending would break when the vector grows. It is the size
  // before the push, so the first component gets 0.
  m_pendingIndex[pending.component] = m_pending.size();
  m_pending.push_back(std::move(pending));
}

// The key "Door/Lamp:Light.color" splits at the first colon into the path "Door/Lamp" and the
// target "Light.color"; without a colon the instance itself is meant. Active, tag and rect changes
// take effect at once, while component fields are only queued.
void SceneBuilder::applySet(GameObject& instance, const nlohmann::json& set, const Scope& scope) {
  if (!set.is_object())
    fail(scope, instance.path(), "set: expected {\"Child/Path:Class.field\": value, ...}");
  for (auto& item : set.items()) {
    // Named variables: clang 14 captures no structured binding in the lambdas below.
    const std::string& key = item.key();
    const nlohmann::json& value = item.value();
    size_t colon = key.find(':');
    std::string path = colon == std::string::npos ? "" : key.substr(0, colon);
    std::string what = colon == std::string::npos ? key : key.substr(colon + 1);
    GameObject* target = placed(scope, instance.path(), [&] {
      try {
        // The "./" makes the path start at the instance, not at a root object.
        return path.empty() ? &instance : ObjectPath::resolve("./" + path, instance, scope.paths);
      } catch (const ContentError& e) {
        throw ContentError("set \"" + key + "\": " + e.what());
      }
    });
    placed(scope, target->path(), [&] {
      try {
        if (what == "active")
          target->setActive(ValueReader::readBool(value));
        else if (what == "tag")
          target->tag = ValueReader::readString(value);
        else if (what.rfind("rect.", 0) == 0)
          RectSettings::parse(nlohmann::json{{what.substr(5), value}}).apply(target->transform());
        else
          overrideField(*target, what, value, scope);
      } catch (const ContentError& e) {
        throw ContentError("set \"" + key + "\": " + e.what());
      }
    });
  }
}

// Edits the queue, not the component. The field name is not checked here; applyField reports an
// unknown one.
void SceneBuilder::overrideField(GameObject& target, const std::string& classAndField,
                                 const nlohmann::json& value, const Scope& scope) {
  size_t dot = classAndField.find('.');
  if (dot == std::string::npos)
    throw ContentError("expected active, tag, rect.KEY or Class.field after the ':'");
  std::string className = classAndField.substr(0, dot), field = classAndField.substr(dot + 1);
  const ClassInfo* wanted = ClassRegistry::get().find(className);
  if (!wanted) throw ContentError("no class named \"" + className + "\"");
  std::vector<PendingComponent*> matches;
  for (auto& c : target.components()) {
    auto it = m_pendingIndex.find(c.get());
    // isA lets the key name a base class, as long as exactly one component of the object matches.
    if (it != m_pendingIndex.end() && ClassRegistry::get().isA(*m_pending[it->second].info, *wanted))
      matches.push_back(&m_pending[it->second]);
  }
  if (matches.empty()) throw ContentError("the object has no " + className + " component");
  if (matches.size() > 1) throw ContentError("the object has several " + className + " components");
  // The override replaces the template's value and resolves its paths where it was written.
  auto& fields = matches[0]->fields;
  auto same =
      std::find_if(fields.begin(), fields.end(), [&](const PendingField& f) { return f.name == field; });
  if (same != fields.end())
    *same = PendingField{field, value, &scope};
  else
    fields.push_back({field, value, &scope});
}

void SceneBuilder::applyField(PendingComponent& pending, const PendingField& pf) {
  Component* c = pending.component;
  GameObject& holder = c->gameObject();
  std::string label = pending.info->name + "." + pf.name;
  placed(*pf.scope, holder.path(), [&] {
    try {
      // Handled before the class's own fields are looked up, so "enabled" works on every
      // component.
      if (pf.name == "enabled") return c->setEnabled(ValueReader::readBool(pf.value));
      const FieldInfo* f = pending.info->field(pf.name);
      if (!f)
        throw ContentError("no such field (" + pending.info->name + " has: " + fieldNames(*pending.info) +
                           ")");
      if (f->isStatic) throw ContentError("a static field is not set from content");
      FieldReader reader(m_content, m_scene, holder, pf.scope->paths);
      if (!f->list) {
        if (!f->set(c, 0, reader.read(*f, pf.value))) throw ContentError("the value does not fit this field");
        return;
      }
      if (!pf.value.is_array()) throw ContentError("expected a list, got " + ValueReader::show(pf.value));
      // Sizes the list before its elements are set by index; an empty JSON list therefore resizes
      // it to 0.
      f->resize(c, pf.value.size());
      for (size_t i = 0; i < pf.value.size(); ++i) {
        // The handler below uses label, so a fault in the third element is reported as
        // "Class.field[2]".
        label = pending.info->name + "." + pf.name + "[" + std::to_string(i) + "]";
        if (!f->set(c, i, reader.read(*f, pf.value[i])))
          throw ContentError("the value does not fit this field");
      }
    } catch (const ContentError& e) {
      throw ContentError(label + ": " + e.what());
    }
  });
}

void SceneBuilder::validate(const PendingComponent& pending) const {
  for (const FieldInfo* f : pending.info->allFields())
    if (!f->isStatic)
      if (std::string unmet = pending.info->unmetNeeds(*f, pending.component); !unmet.empty())
        fail(*pending.scope, pending.component->gameObject().path(),
             pending.info->name + "." + f->name + ": " + unmet);
  // Goes from the component's class up through its bases, so inherited checks run too. The error
  // names the class whose check failed, which may be a base.
  for (const ClassInfo* info = pending.info; info; info = info->baseInfo()) {
    if (!info->validate) continue;
    std::string problem = info->validate(*pending.component);
    if (!problem.empty())
      fail(*pending.scope, pending.component->gameObject().path(), info->name + ": " + problem);
  }
}

const SceneBuilder::Template& SceneBuilder::findTemplate(const std::string& name, const Scope& from,
                                                         const std::string& where) {
  // A scene's own template hides a shared one of the same name. Shared template files skip this
  // step, so they cannot depend on the scene that uses them.
  if (from.sceneLocal)
    if (auto it = m_local.find(name); it != m_local.end()) return it->second;
  if (auto it = m_shared.find(name); it != m_shared.end()) return it->second;
  std::string path = m_content.templatePath(name);
  if (path.empty())
    fail(from, where,
         "no template named \"" + name + "\" (" + (from.sceneLocal ? "not in the scene's templates, " : "") +
             "no file templates/" + name + ".json)");
  std::string file = "templates/" + name + ".json";
  nlohmann::json object = placed(from, where, [&] { return JsonFile::read(path, file); });
  // Kept in m_shared, so further instances reuse the parsed object instead of reading the file
  // again.
  return m_shared[name] = Template{std::move(object), file, false};
}

SceneBuilder::Scope& SceneBuilder::newScope(std::string file, ObjectPath::Scope paths, bool sceneLocal) {
  m_scopes.push_back(Scope{std::move(file), std::move(paths), sceneLocal});
  return m_scopes.back();
}

// A fault inside a shared template reads "templates/Fire.json (used by scenes/Level1.json):
// Fire/Flame: ...", naming both the file to mend and the scene that led there.
void SceneBuilder::fail(const Scope& scope, const std::string& where, const std::string& what) const {
  std::string file = scope.file == m_sceneFile ? scope.file : scope.file + " (used by " + m_sceneFile + ")";
  throw Placed(file + ": " + (where.empty() ? "" : where + ": ") + what);
}

void SceneBuilder::rollback() {
  for (GameObject* root : m_roots) root->destroy();
  m_scene.flushDestroys();
  // These three hold raw pointers to the objects and components just destroyed, so none may keep
  // its entries.
  m_roots.clear();
  m_pending.clear();
  m_pendingIndex.clear();
}

}  // namespace engine
