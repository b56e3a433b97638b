#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace engine {

/// Rasterised sprites kept on disk between runs, one file per picture and raster
/// width, keyed by a hash of the picture file's bytes: a changed picture has a
/// new key, so a stale raster is never found. Each file carries the key, its size,
/// its opaque area and a checksum of its pixels; a file that does not match (cut short, damaged,
/// another version) is ignored, and the caller rasterises and stores it again.
/// Files are written whole under a temporary name and renamed into place, so
/// runs at the same time never read half a file, and a file is never changed in
/// place, so one can be read through a mapping. The folder is kept under a size:
/// past it, the rasters used least recently are removed. Safe on several threads.
class RasterDiskCache {
 public:
  static constexpr uint64_t kDefaultMaxBytes = uint64_t{256} << 20;
  /// Files in dir, made when missing; "" (or a folder that cannot be made) keeps nothing.
  explicit RasterDiskCache(std::string dir = "", uint64_t maxBytes = kDefaultMaxBytes);

  bool enabled() const { return !m_dir.empty(); }
  /// The key of a picture file's content.
  static uint64_t keyOf(std::string_view bytes);
  /// The largest rectangle of the raster's pixels that are all opaque (columns and rows from the top left).
  struct OpaqueArea {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const OpaqueArea&, const OpaqueArea&) = default;
  };
  struct Raster {
    SDL_Surface* surface = nullptr;  // owned by the caller
    bool opaque = false;             // no transparent pixel
    OpaqueArea opaqueArea;           // the whole raster when opaque
    std::shared_ptr<void> file;      // the mapped file whose pixels a loaded surface shows
  };
  /// The stored raster (RGBA32, its pixels read in place from the file, valid while the Raster
  /// lives), or none when there is none or it does not match. Marks the file as used.
  Raster load(uint64_t key, int width) const;
  /// Stores a raster of that width; false when it cannot be written (the cache is then only slower).
  /// The first store of a run, and every quarter of the size bound written since, trims the folder.
  bool store(uint64_t key, int width, const Raster& raster) const;
  /// Removes the least recently used rasters (and leftovers of interrupted writes) while the
  /// folder holds more than the bound, down to three quarters of it.
  void trim() const;
  /// The file holding a raster (for tests).
  std::string fileFor(uint64_t key, int width) const;

 private:
  std::string m_dir;
  uint64_t m_maxBytes;
  // Bytes stored since the last trim; starts past the threshold so that a run's first store trims.
  std::shared_ptr<std::atomic<uint64_t>> m_sinceTrim;
};

}  // namespace engine
