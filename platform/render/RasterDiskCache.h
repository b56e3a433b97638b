#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace engine {

/// Rasterised sprites kept on disk between runs, one file per picture and raster
/// width, keyed by a hash of the picture file's bytes: a changed picture has a
/// new key, so a stale raster is never found. Each file carries the key, its size
/// and a checksum of its pixels; a file that does not match (cut short, damaged,
/// another version) is ignored, and the caller rasterises and stores it again.
/// Files are written whole under a temporary name and renamed into place, so
/// runs at the same time never read half a file. Safe on several threads.
class RasterDiskCache {
 public:
  /// Files in dir, made when missing; "" (or a folder that cannot be made) keeps nothing.
  explicit RasterDiskCache(std::string dir = "");

  bool enabled() const { return !m_dir.empty(); }
  /// The key of a picture file's content.
  static uint64_t keyOf(std::string_view bytes);
  struct Raster {
    SDL_Surface* surface = nullptr;  // owned by the caller
    bool opaque = false;             // no transparent pixel
  };
  /// The stored raster (RGBA32), or none when there is none or it does not match.
  Raster load(uint64_t key, int width) const;
  /// Stores a raster of that width; false when it cannot be written (the cache is then only slower).
  bool store(uint64_t key, int width, const Raster& raster) const;
  /// The file holding a raster (for tests).
  std::string fileFor(uint64_t key, int width) const;

 private:
  std::string m_dir;
};

}  // namespace engine
