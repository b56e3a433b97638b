#include "platform/storage/CacheFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/services/Application.h"

namespace engine {

namespace {

struct State {
  std::string override;
  std::string resolved;
  bool reported = false;
};

State& state() {
  static State s;
  return s;
}

std::string systemFolder() {
  const std::string& id = Application::packageIdentifier();
  std::string app = id.empty() ? "rescue" : id;
  if (std::string(SDL_GetPlatform()) == "Linux") {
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

}  // namespace

void CacheFolder::setOverride(const std::string& dir) {
  state().override = dir;
  state().resolved.clear();
}

std::string CacheFolder::path() {
  State& s = state();
  if (!s.resolved.empty()) return s.resolved;
  std::string dir = s.override.empty() ? systemFolder() : s.override;
  std::error_code ec;
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  if (dir.empty() || ec || !std::filesystem::is_directory(dir, ec)) {
    if (!s.reported)
      Log::write("storage", "no cache folder" + (dir.empty() ? std::string() : " at " + dir) +
                                ": sprites are rasterised again on every start");
    s.reported = true;
    return "";
  }
  s.resolved = std::filesystem::path(dir).lexically_normal().string();
  return s.resolved;
}

void CacheFolder::reset() { state() = State{}; }

}  // namespace engine
