#pragma once

#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/content/ObjectPath.h"
#include "platform/content/RectSettings.h"

namespace engine {

class Component;
class ContentLibrary;
class GameObject;
class Scene;
struct ClassInfo;

/// Builds one scene file into a scene: first the object tree with its
/// components (templates expanded, instance overrides recorded), then every
/// field (so references may point forward), then each class's validate step.
/// The caller suspends the scene's hooks; on the first error everything built
/// is destroyed again.
class SceneBuilder {
 public:
  SceneBuilder(const ContentLibrary& content, Scene& scene) : m_content(content), m_scene(scene) {}

  /// Builds scenes/NAME.json as new roots; "" or the first error ("file: object path: field: what").
  std::string build(const std::string& sceneName);
  /// The roots the build created (empty after a failure).
  const std::vector<GameObject*>& roots() const { return m_roots; }

 private:
  struct Scope {
    std::string file;
    ObjectPath::Scope paths;
    bool sceneLocal = true;  // scene-local templates are visible
  };
  struct Template {  // NOLINT(bugprone-exception-escape): its members move without throwing
    nlohmann::json object;
    std::string file;
    bool sceneLocal = true;
  };
  struct PendingField {
    std::string name;
    nlohmann::json value;
    const Scope* scope;
  };
  struct PendingComponent {
    Component* component;
    const ClassInfo* info;
    const Scope* scope;
    std::vector<PendingField> fields;
  };
  struct Header {
    std::string name;
    std::optional<std::string> tag;
    std::optional<bool> active;
    RectSettings rect;
  };

  void buildDocument(const nlohmann::json& doc);
  void readTemplates(const nlohmann::json& templates, const Scope& scope);
  GameObject* buildEntry(const nlohmann::json& spec, GameObject* parent, Scope& scope, size_t index);
  GameObject* buildObject(const nlohmann::json& spec, const Header& header, GameObject* parent, Scope& scope,
                          bool instanceRoot);
  GameObject* buildInstance(const nlohmann::json& spec, GameObject* parent, Scope& scope,
                            const std::string& where);
  void buildChildren(const nlohmann::json& spec, GameObject& parent, Scope& scope);
  Header readHeader(const nlohmann::json& spec, const Scope& scope, const std::string& where,
                    const std::string& fallbackName) const;
  void addComponent(GameObject& object, const nlohmann::json& spec, const Scope& scope, size_t index);
  void applySet(GameObject& instance, const nlohmann::json& set, const Scope& scope);
  void overrideField(GameObject& target, const std::string& classAndField, const nlohmann::json& value,
                     const Scope& scope);
  void applyField(PendingComponent& pending, const PendingField& field);
  void validate(const PendingComponent& pending) const;
  const Template& findTemplate(const std::string& name, const Scope& from, const std::string& where);
  Scope& newScope(std::string file, ObjectPath::Scope paths, bool sceneLocal);
  /// Runs read; a ContentError from it is reported at scope's file and where.
  template <class F>
  decltype(auto) placed(const Scope& scope, const std::string& where, F&& read) const;
  [[noreturn]] void fail(const Scope& scope, const std::string& where, const std::string& what) const;
  void rollback();

  const ContentLibrary& m_content;
  Scene& m_scene;
  std::string m_sceneFile;
  std::deque<Scope> m_scopes;  // stable addresses: fields keep a pointer to where they were written
  std::map<std::string, Template> m_local, m_shared;
  std::vector<std::string> m_instantiating;
  std::vector<PendingComponent> m_pending;
  std::unordered_map<const Component*, size_t> m_pendingIndex;
  std::vector<GameObject*> m_roots;
};

}  // namespace engine
