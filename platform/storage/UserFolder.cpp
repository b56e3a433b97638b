/*
 * Resolves a folder on the first path() call and remembers it until setOverride() or reset(). The
 * package identifier is shared by all instances, and a systemFolder callback that reads it sees
 * the value current at resolution, so it has to be set before then.
 */
#include "platform/storage/UserFolder.h"

#include <filesystem>

#include "platform/core/Log.h"

namespace engine {

UserFolder::UserFolder(std::string name, std::function<std::string()> systemFolder, std::string whenMissing,
                       bool missingIsError)
    : m_name(std::move(name)),
      m_systemFolder(std::move(systemFolder)),
      m_whenMissing(std::move(whenMissing)),
      m_missingIsError(missingIsError) {}

namespace {
std::string g_packageIdentifier;
}

void UserFolder::setPackageIdentifier(const std::string& identifier) { g_packageIdentifier = identifier; }
const std::string& UserFolder::packageIdentifier() { return g_packageIdentifier; }

void UserFolder::setOverride(const std::string& dir) {
  m_override = dir;
  // Forces the next path() to resolve again; m_reported stays set, so a second failure is silent
  // until reset().
  m_resolved.clear();
}

std::string UserFolder::path() {
  if (!m_resolved.empty()) return m_resolved;
  std::string dir = m_override.empty() ? m_systemFolder() : m_override;
  std::error_code ec;
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  // ec is tested before is_directory() can overwrite it, which keeps the creation error for the
  // log line.
  if (dir.empty() || ec || !std::filesystem::is_directory(dir, ec)) {
    if (!m_reported) {
      std::string line = "no " + m_name + (dir.empty() ? std::string() : " at " + dir) +
                         (ec ? " (" + ec.message() + ")" : std::string()) + ": " + m_whenMissing;
      if (m_missingIsError)
        Log::error("storage", line);
      else
        Log::write("storage", line);
    }
    m_reported = true;
    // m_resolved is still empty, so the next call tries again.
    return "";
  }
  m_resolved = std::filesystem::path(dir).lexically_normal().string();
  return m_resolved;
}

void UserFolder::reset() {
  m_override.clear();
  m_resolved.clear();
  m_reported = false;
}

}  // namespace engine
