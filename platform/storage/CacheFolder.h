#pragma once

#include <string>

namespace engine {

/// The folder for files the game can always make again (rasterised sprites):
/// $XDG_CACHE_HOME or ~/.cache on Linux, else a cache/ folder in the system's
/// per-user folder, under the package identifier; `--cache-dir` overrides it.
/// Losing it costs time, never progress.
class CacheFolder {
 public:
  static void setOverride(const std::string& dir);
  /// The folder, created when missing; "" when none can be made (logged once).
  static std::string path();
  static void reset();
};

}  // namespace engine
