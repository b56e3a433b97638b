#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Scene;

/// The game's content folder: build list, settings, scenes, templates,
/// sprites and sound recipes (the format is described in content/README.md).
///   DIR/build.json      {"scenes": ["ConsentGate", "Splash", "MainMenuScene", ...]}
///   DIR/config.json     settings (package identifier, web addresses)
///   DIR/scenes/NAME.json, DIR/templates/NAME.json, DIR/sprites/NAME.svg|png, DIR/sounds/NAME.json
class ContentLibrary {
 public:
  /// Opens DIR; on failure error says which file and what is wrong. A folder
  /// without build.json or config.json has an empty build list or settings.
  static std::optional<ContentLibrary> open(const std::string& dir, std::string& error);

  const std::string& dir() const { return m_dir; }
  const std::vector<std::string>& buildList() const { return m_buildList; }
  const nlohmann::json& config() const { return m_config; }

  /// Builds the named scene's objects as new roots of scene. On bad content it
  /// logs the file, object path and field, leaves nothing behind and returns false.
  /// Lifecycle hooks stay off while building; when the caller had not suspended
  /// them, the new objects are woken (awake, onEnable) after a successful build.
  bool buildScene(const std::string& name, Scene& scene) const;
  /// Checks a scene without keeping it: "" or the first error.
  std::string checkScene(const std::string& name) const;
  /// Names of all scene files in DIR/scenes, sorted.
  std::vector<std::string> sceneNames() const;

  /// Full path of a sprite's file, or "" when there is none.
  std::string spritePath(const std::string& name) const;
  /// "" when the sprite's file can be drawn, else what is wrong with it (checked once a run).
  const std::string& spriteProblem(const std::string& path) const;
  /// Full path of a sound recipe, or "" when there is none.
  std::string soundPath(const std::string& name) const;
  /// Full path of a scene file or a shared template, or "" when there is none.
  std::string scenePath(const std::string& name) const;
  std::string templatePath(const std::string& name) const;

 private:
  std::string existing(const std::string& folder, const std::string& name, const char* extension) const;

  std::string m_dir;
  mutable std::map<std::string, std::string> m_spriteProblems;  // by path; scenes build on one thread
  std::vector<std::string> m_buildList;
  nlohmann::json m_config = nlohmann::json::object();
};

}  // namespace engine
