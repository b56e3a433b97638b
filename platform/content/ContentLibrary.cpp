/*
 * Opens a content folder, checks its build list and settings up front, and turns names into file
 * paths and built scenes. The checking helpers throw ContentError, which open() turns into its
 * error text. The path lookups all go through existing(), which answers "" for a refused name and
 * a missing file alike. buildScene() and checkScene() both run a SceneBuilder, the first into the
 * caller's scene, the second into a scratch one that is dropped.
 */
#include "platform/content/ContentLibrary.h"

#include <algorithm>
#include <filesystem>
#include <regex>

#include "platform/content/ContentError.h"
#include "platform/content/JsonFile.h"
#include "platform/content/SceneBuilder.h"
#include "platform/content/SpriteFile.h"
#include "platform/content/ValueReader.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/WebAddress.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Content names may use sub-folders ("garage/tyre") but never leave their folder.
bool safeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
  size_t start = 0;
  // The <= lets the loop see the empty part after a trailing slash: in "garage/" start reaches 7,
  // the size of the name, and the part found there is refused.
  while (start <= name.size()) {
    size_t slash = std::min(name.find('/', start), name.size());
    std::string part = name.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = slash + 1;
  }
  return true;
}

std::vector<std::string> readBuildList(const nlohmann::json& doc, const ContentLibrary& content) {
  // The size test refuses further keys, so a misspelt extra setting is reported instead of
  // ignored.
  if (!doc.is_object() || !doc.contains("scenes") || doc.size() != 1)
    throw ContentError("build.json: expected {\"scenes\": [\"Name\", ...]}");
  const nlohmann::json& scenes = doc["scenes"];
  if (!scenes.is_array()) throw ContentError("build.json: scenes: expected a list of scene names");
  std::vector<std::string> names;
  for (size_t i = 0; i < scenes.size(); ++i) {
    std::string at = "build.json: scenes[" + std::to_string(i) + "]: ";
    if (!scenes[i].is_string())
      throw ContentError(at + "expected a scene name, got " + ValueReader::show(scenes[i]));
    std::string name = scenes[i].get<std::string>();
    if (std::find(names.begin(), names.end(), name) != names.end())
      throw ContentError(at + "\"" + name + "\" is listed twice");
    // scenePath() also gives "" for a name that safeName() refuses, so such an entry stops here
    // too.
    if (content.scenePath(name).empty()) throw ContentError(at + "no scene file scenes/" + name + ".json");
    names.push_back(name);
  }
  return names;
}

/// "com.example.game": two or more dot-separated parts, each a letter then letters, digits or '_'.
/// The identifier names the save folder, so nothing else may pass.
bool reverseDomain(const std::string& id) {
  // Built once, on first use. regex_match() must fit the whole string, so a lone "game" fails, and
  // so does "com.example." with its trailing dot.
  static const std::regex pattern(R"([A-Za-z][A-Za-z0-9_]*(\.[A-Za-z][A-Za-z0-9_]*)+)");
  return id.size() <= 150 && std::regex_match(id, pattern);
}

// The three keys looked at here are optional; other keys pass unchecked.
void checkConfig(const nlohmann::json& config) {
  if (!config.is_object()) throw ContentError("config.json: expected an object of settings");
  auto text = [&](const char* key) -> std::string {
    if (!config.contains(key)) return "";
    if (!config[key].is_string())
      throw ContentError(std::string("config.json: ") + key + ": expected a string");
    return config[key].get<std::string>();
  };
  std::string id = text("packageIdentifier");
  // text() gives "" both for a missing key and for an empty string, so contains() tells them
  // apart: a missing identifier is accepted, an empty one is not.
  if (config.contains("packageIdentifier") && !reverseDomain(id))
    throw ContentError(
        "config.json: packageIdentifier: expected a reverse-domain identifier such as com.example.game");
  // The same rule as a tap on the link; the store address is the prefix followed by the identifier.
  for (const char* key : {"privacyPolicyUrl", "storePageUrlPrefix"}) {
    if (!config.contains(key)) continue;
    // Without a packageIdentifier, id is empty and the prefix is checked on its own.
    std::string url = text(key) + (key == std::string_view("storePageUrlPrefix") ? id : "");
    if (std::string why = WebAddress::problem(url); !why.empty())
      throw ContentError(std::string("config.json: ") + key + ": not a web address that can be opened (" +
                         why + ")");
  }
}

}  // namespace

std::optional<ContentLibrary> ContentLibrary::open(const std::string& dir, std::string& error) {
  if (!fs::is_directory(dir)) {
    error = dir + ": no such content folder";
    return std::nullopt;
  }
  ContentLibrary content;
  // Must be set before readBuildList() runs, since its scenePath() lookups start from this folder.
  content.m_dir = dir;
  try {
    if (fs::exists(fs::path(dir) / "build.json"))
      content.m_buildList =
          readBuildList(JsonFile::read((fs::path(dir) / "build.json").string(), "build.json"), content);
    if (fs::exists(fs::path(dir) / "config.json")) {
      content.m_config = JsonFile::read((fs::path(dir) / "config.json").string(), "config.json");
      checkConfig(content.m_config);
    }
  } catch (const ContentError& e) {
    error = e.what();
    return std::nullopt;
  }
  return content;
}

bool ContentLibrary::buildScene(const std::string& name, Scene& scene) const {
  // Read before suspendHooks(), so it records the caller's state and not the suspension made here.
  bool wake = !scene.hooksSuspended();
  scene.suspendHooks();
  SceneBuilder builder(*this, scene);
  std::string error = builder.build(name);
  // Comes before the error test, so a failed build lifts its suspension as well.
  scene.resumeHooks();
  if (!error.empty()) {
    Log::error("content", error);
    return false;
  }
  // Goes through the builder's roots, not the scene's, so objects that were there before are not
  // activated again.
  if (wake)
    for (GameObject* root : builder.roots()) scene.activateTree(*root);
  return true;
}

std::string ContentLibrary::checkScene(const std::string& name) const {
  Scene scratch;
  scratch.suspendHooks();
  SceneBuilder builder(*this, scratch);
  std::string error = builder.build(name);
  scratch.resumeHooks();
  return error;
}

std::vector<std::string> ContentLibrary::sceneNames() const {
  std::vector<std::string> names;
  // With an error code a missing scenes folder gives an empty list instead of an exception.
  // Subfolders are not entered.
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(fs::path(m_dir) / "scenes", ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      names.push_back(entry.path().stem().string());
  // Directory iteration has no specified order, so the names are sorted to give the same list on
  // each system.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ContentLibrary::existing(const std::string& folder, const std::string& name,
                                     const char* extension) const {
  // Checked before the name is joined to the folder: "../x" gives "" without a look at the disk.
  if (!safeName(name)) return "";
  fs::path path = fs::path(m_dir) / folder / (name + extension);
  return fs::is_regular_file(path) ? path.string() : "";
}

std::string ContentLibrary::spritePath(const std::string& name) const {
  // The SVG wins when a sprite has both files.
  std::string svg = existing("sprites", name, ".svg");
  return svg.empty() ? existing("sprites", name, ".png") : svg;
}

// Keeps the answer for each path, "" for a drawable file included, so a file changed later is not
// examined again by this library. The returned reference survives later insertions because
// std::map does not move its entries.
const std::string& ContentLibrary::spriteProblem(const std::string& path) const {
  auto it = m_spriteProblems.find(path);
  if (it == m_spriteProblems.end()) it = m_spriteProblems.emplace(path, SpriteFile::problem(path)).first;
  return it->second;
}

std::string ContentLibrary::soundPath(const std::string& name) const {
  return existing("sounds", name, ".json");
}
std::string ContentLibrary::scenePath(const std::string& name) const {
  return existing("scenes", name, ".json");
}
std::string ContentLibrary::templatePath(const std::string& name) const {
  return existing("templates", name, ".json");
}

}  // namespace engine
