/*
 * Lists the possible content folders in order of preference and picks the first that exists.
 */
#include "platform/content/ContentFolder.h"

#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

std::vector<std::string> ContentFolder::candidates(const ContentPlaces& places) {
  std::vector<std::string> dirs;
  fs::path binary = places.binaryDir.empty() ? fs::path(".") : fs::path(places.binaryDir);
  // Normalising works on the text alone: "/opt/bin" with "../share/x" gives "/opt/share/x".
  if (!places.installed.empty()) dirs.push_back((binary / places.installed).lexically_normal().string());
  if (!places.sourceDir.empty()) dirs.push_back((fs::path(places.sourceDir) / "content").string());
  dirs.push_back((binary / "content").lexically_normal().string());
  return dirs;
}

std::string ContentFolder::find(const std::vector<std::string>& candidates) {
  // With an error code, a folder that cannot be examined is passed over instead of throwing.
  std::error_code ec;
  for (const std::string& dir : candidates)
    if (fs::is_directory(dir, ec)) return dir;
  return "";
}

}  // namespace engine
