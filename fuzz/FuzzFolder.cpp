/*
 * Gives the fuzz targets a content folder of their own under the system's temporary directory: the
 * real templates, sprites and sounds are linked in, and input files are written beside them.
 */
#include "fuzz/FuzzFolder.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

const FuzzFolder& FuzzFolder::get() {
  static FuzzFolder folder;
  return folder;
}

FuzzFolder::FuzzFolder() {
  engine::Log::setQuiet(true);  // every input is bad content: its messages are expected
  fs::path dir = fs::temp_directory_path() / ("rescue-fuzz-" + std::to_string(::getpid()));
  // A leftover folder of an earlier process with the same id goes first.
  fs::remove_all(dir);
  fs::create_directories(dir / "scenes");
  for (const char* folder : {"templates", "sprites", "sounds"})
    fs::create_directory_symlink(fs::path(RESCUE_SOURCE_DIR) / "content" / folder, dir / folder);
  m_dir = dir.string();
}

FuzzFolder::~FuzzFolder() {
  std::error_code ec;
  // Links are removed, not followed, so the shipped content stays.
  fs::remove_all(m_dir, ec);
}

void FuzzFolder::write(const std::string& relative, const uint8_t* data, size_t size) const {
  std::ofstream(fs::path(m_dir) / relative, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
