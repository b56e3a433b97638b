#pragma once

#include <functional>
#include <string>

namespace engine {

/// A per-user folder: an override, else the system's place for it, created when
/// missing and resolved once. When none can be made, path() is "" and that is
/// logged once with what it costs.
class UserFolder {
 public:
  /// name: "data folder" or the like; systemFolder gives the system's place; whenMissing says what is
  /// lost without it.
  UserFolder(std::string name, std::function<std::string()> systemFolder, std::string whenMissing,
             bool missingIsError);

  /// The game's package identifier, which names the system's folders; the launcher hands it over.
  static void setPackageIdentifier(const std::string& identifier);
  static const std::string& packageIdentifier();

  void setOverride(const std::string& dir);
  std::string path();
  void reset();

 private:
  std::string m_name;
  std::function<std::string()> m_systemFolder;
  std::string m_whenMissing;
  bool m_missingIsError;
  std::string m_override, m_resolved;
  bool m_reported = false;
};

}  // namespace engine
