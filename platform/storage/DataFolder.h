#pragma once

#include <string>

namespace engine {

/// The folder that keeps the player's data between runs: saved prefs and the
/// analytics file. By default the system's per-user folder for the package
/// identifier; `--data-dir` overrides it.
class DataFolder {
 public:
  static void setOverride(const std::string& dir);
  /// The folder, created when missing; "" when none can be made (logged once).
  static std::string path();
  /// A file in the folder; "" when there is no folder.
  static std::string file(const std::string& name);
  static void reset();
};

}  // namespace engine
