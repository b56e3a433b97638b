#include "platform/storage/DataFolder.h"

#include <SDL.h>

#include <filesystem>

#include "platform/core/Log.h"

namespace engine {

namespace {

struct State {
  std::string override;
  std::string packageIdentifier;
  std::string resolved;
  bool reported = false;
};

State& state() {
  static State s;
  return s;
}

std::string systemFolder(const std::string& id) {
  char* pref = SDL_GetPrefPath("", id.empty() ? "rescue" : id.c_str());
  if (!pref) return "";
  std::string path = pref;
  SDL_free(pref);
  return path;
}

}  // namespace

void DataFolder::setOverride(const std::string& dir) {
  state().override = dir;
  state().resolved.clear();
}

void DataFolder::setPackageIdentifier(const std::string& identifier) {
  state().packageIdentifier = identifier;
  state().resolved.clear();
}

std::string DataFolder::path() {
  State& s = state();
  if (!s.resolved.empty()) return s.resolved;
  std::string dir = s.override.empty() ? systemFolder(s.packageIdentifier) : s.override;
  std::error_code ec;
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  if (dir.empty() || ec || !std::filesystem::is_directory(dir, ec)) {
    if (!s.reported)
      Log::error("storage", "no data folder" + (dir.empty() ? std::string() : " at " + dir) +
                                (ec ? " (" + ec.message() + ")" : std::string()) +
                                ": nothing is kept after this run");
    s.reported = true;
    return "";
  }
  s.resolved = std::filesystem::path(dir).lexically_normal().string();
  return s.resolved;
}

std::string DataFolder::file(const std::string& name) {
  std::string dir = path();
  return dir.empty() ? "" : (std::filesystem::path(dir) / name).string();
}

void DataFolder::reset() { state() = State{}; }

}  // namespace engine
