/*
 * Chooses where the cache goes and leaves creating, remembering and reporting the folder to one
 * shared UserFolder, which asks systemFolder() only when no override is set.
 */
#include "platform/storage/CacheFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/storage/UserFolder.h"

namespace engine {

namespace {

std::string systemFolder() {
  const std::string& id = UserFolder::packageIdentifier();
  std::string app = id.empty() ? "rescue" : id;
  if (std::string(SDL_GetPlatform()) == "Linux") {
    // A variable that is set but empty counts as unset, so the search moves on to HOME and then to
    // SDL's folder.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
      return (std::filesystem::path(xdg) / app).string();
    if (const char* home = std::getenv("HOME"); home && *home)
      return (std::filesystem::path(home) / ".cache" / app).string();
  }
  char* pref = SDL_GetPrefPath("", app.c_str());
  if (!pref) return "";
  std::string path = std::string(pref) + "cache";
  SDL_free(pref);
  return path;
}

UserFolder& folder() {
  // The final false makes a missing folder an ordinary log line instead of an error.
  static UserFolder f("cache folder", systemFolder, "sprites are rasterised again on every start", false);
  return f;
}

}  // namespace

void CacheFolder::setOverride(const std::string& dir) { folder().setOverride(dir); }

std::string CacheFolder::path() { return folder().path(); }

void CacheFolder::reset() { folder().reset(); }

}  // namespace engine
