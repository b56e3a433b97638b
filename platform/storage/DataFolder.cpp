/*
 * Resolves the folder for lasting data through one shared UserFolder, with SDL's per-user path as
 * the default.
 */
#include "platform/storage/DataFolder.h"

#include <SDL.h>

#include <filesystem>

#include "platform/storage/UserFolder.h"

namespace engine {

namespace {

std::string systemFolder() {
  const std::string& id = UserFolder::packageIdentifier();
  char* pref = SDL_GetPrefPath("", id.empty() ? "rescue" : id.c_str());
  if (!pref) return "";
  std::string path = pref;
  // SDL hands over ownership of the string, so it is copied first and then freed.
  SDL_free(pref);
  return path;
}

UserFolder& folder() {
  static UserFolder f("data folder", systemFolder, "nothing is kept after this run", true);
  return f;
}

}  // namespace

void DataFolder::setOverride(const std::string& dir) { folder().setOverride(dir); }

std::string DataFolder::path() { return folder().path(); }

std::string DataFolder::file(const std::string& name) {
  std::string dir = path();
  // Joining name to an empty folder would give a relative path in the working directory.
  return dir.empty() ? "" : (std::filesystem::path(dir) / name).string();
}

void DataFolder::reset() { folder().reset(); }

}  // namespace engine
