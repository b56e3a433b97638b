#include "platform/render/RasterDiskCache.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <sstream>
#include <thread>
#include <vector>

namespace engine {

namespace {

constexpr char kMagic[8] = {'R', 'S', 'R', 'A', 'S', 'T', '4', '\n'};
// Checked in load before the sides are multiplied, which bounds the pixel data at 8192 * 4 * 8192
// = 268435456 bytes.
constexpr int kMaxSide = 8192;

struct Header {
  char magic[8];
  uint64_t key;
  int32_t width;          // asked for
  int32_t columns, rows;  // of the raster (its aspect may round the width)
  uint32_t opaque;        // no transparent pixel
  int32_t opaqueArea[4];  // x, y, w, h of the largest opaque rectangle
  uint32_t reserved;
  uint64_t checksum;
};

/// FNV-1a over 8-byte words in four interleaved lanes (then the tail), folded into one: quick enough
/// to check megabytes of pixels on every load.
uint64_t checksum(const unsigned char* data, size_t size) {
  constexpr uint64_t kBasis = 1469598103934665603ull, kPrime = 1099511628211ull;
  constexpr size_t kLanes = 4;
  uint64_t lanes[kLanes] = {kBasis, kBasis + 1, kBasis + 2, kBasis + 3};
  // For 100 bytes this is 3 blocks of 32, and the last 4 bytes go through the tail loop one at a
  // time.
  size_t blocks = size / (8 * kLanes);
  for (size_t i = 0; i < blocks; ++i)
    for (size_t l = 0; l < kLanes; ++l) {
      uint64_t w;
      // memcpy, because data need not be aligned for 8-byte reads.
      std::memcpy(&w, data + (i * kLanes + l) * 8, 8);
      lanes[l] = (lanes[l] ^ w) * kPrime;
    }
  uint64_t h = lanes[0];
  for (size_t l = 1; l < kLanes; ++l) h = (h ^ lanes[l]) * kPrime;
  for (size_t i = blocks * 8 * kLanes; i < size; ++i) h = (h ^ data[i]) * kPrime;
  return h;
}

/// The whole file, mapped privately (a write to the pixels never reaches it) and marked as used now;
/// null when it cannot be read.
std::shared_ptr<void> mapFile(const std::string& path, size_t& size) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  void* map = MAP_FAILED;
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    size = static_cast<size_t>(st.st_size);
    map = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
  }
  // Needs the descriptor still open; the mapping itself outlives the close that follows.
  if (map != MAP_FAILED) ::futimens(fd, nullptr);  // its time says when it was last used, for trimming
  ::close(fd);
  if (map == MAP_FAILED) return nullptr;
  // munmap needs the length as well as the address, so the deleter carries it.
  return {map, [size](void* p) { ::munmap(p, size); }};
}

// Matches the temporary names made by store, whose extension is no longer ".raster".
bool isLeftover(const std::filesystem::path& file) {
  return file.filename().string().find(".raster.tmp") != std::string::npos;
}

}  // namespace

RasterDiskCache::RasterDiskCache(std::string dir, uint64_t maxBytes)
    : m_dir(std::move(dir)),
      m_maxBytes(maxBytes),
      m_sinceTrim(std::make_shared<std::atomic<uint64_t>>(maxBytes / 4)) {
  // create_directories also returns false when the folder already exists, so only a path that is
  // still no folder turns the cache off.
  std::error_code ec;
  if (!m_dir.empty() && !std::filesystem::create_directories(m_dir, ec) &&
      !std::filesystem::is_directory(m_dir, ec))
    m_dir.clear();
}

uint64_t RasterDiskCache::keyOf(std::string_view bytes) {
  return checksum(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string RasterDiskCache::fileFor(uint64_t key, int width) const {
  char name[48];
  // Key 255 at width 64 gives "00000000000000ff-64.raster".
  std::snprintf(name, sizeof name, "%016llx-%d.raster", static_cast<unsigned long long>(key), width);
  return (std::filesystem::path(m_dir) / name).string();
}

RasterDiskCache::Raster RasterDiskCache::load(uint64_t key, int width) const {
  if (!enabled()) return {};
  size_t size = 0;
  std::shared_ptr<void> file = mapFile(fileFor(key, width), size);
  Header h{};
  if (!file || size < sizeof h) return {};
  std::memcpy(&h, file.get(), sizeof h);
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != key || h.width != width || h.columns < 1 ||
      h.columns > kMaxSide || h.rows < 1 || h.rows > kMaxSide)
    return {};
  // Exactly as many pixels as the header promises, in packed RGBA32 rows.
  size_t bytes = static_cast<size_t>(h.columns) * 4 * h.rows;
  unsigned char* pixels = static_cast<unsigned char*>(file.get()) + sizeof h;
  if (size != sizeof h + bytes || checksum(pixels, bytes) != h.checksum) return {};
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, h.columns, h.rows, 32, h.columns * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) return {};
  RasterDiskCache::OpaqueArea area{h.opaqueArea[0], h.opaqueArea[1], h.opaqueArea[2], h.opaqueArea[3]};
  if (area.x < 0 || area.y < 0 || area.w < 0 || area.h < 0 || area.x + area.w > h.columns ||
      area.y + area.h > h.rows)
    area = {};
  return {s, h.opaque != 0, area, std::move(file)};
}

bool RasterDiskCache::store(uint64_t key, int width, const Raster& raster) const {
  SDL_Surface* surface = raster.surface;
  if (!enabled() || !surface) return false;
  // Written from the raster's own pixels when they are packed RGBA32 rows (as rasterised), so that
  // storing a large raster costs no copies of it.
  SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  auto rowBytes = static_cast<size_t>(rgba->w) * 4;
  std::vector<unsigned char> packed;
  std::span<const unsigned char> pixels(static_cast<const unsigned char*>(rgba->pixels), rowBytes * rgba->h);
  if (static_cast<size_t>(rgba->pitch) != rowBytes) {
    packed.resize(rowBytes * rgba->h);
    for (int y = 0; y < rgba->h; ++y)
      std::memcpy(packed.data() + static_cast<size_t>(y) * rowBytes,
                  static_cast<const unsigned char*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                  rowBytes);
    pixels = packed;
  }
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.key = key;
  h.width = width;
  h.columns = rgba->w;
  h.rows = rgba->h;
  h.opaque = raster.opaque ? 1 : 0;
  const OpaqueArea& area = raster.opaqueArea;
  h.opaqueArea[0] = area.x, h.opaqueArea[1] = area.y, h.opaqueArea[2] = area.w, h.opaqueArea[3] = area.h;
  h.checksum = checksum(pixels.data(), pixels.size());

  std::string path = fileFor(key, width);
  std::ostringstream tmp;  // unique to this run and thread
  tmp << path << ".tmp" << std::random_device()() << std::this_thread::get_id();
  {
    std::ofstream out(tmp.str(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    if (rgba != surface) SDL_FreeSurface(rgba);
    if (!out.flush()) {
      out.close();
      std::remove(tmp.str().c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp.str(), path, ec);
  if (ec) {
    std::filesystem::remove(tmp.str(), ec);
    return false;
  }
  uint64_t written = sizeof h + pixels.size();
  if (m_sinceTrim->fetch_add(written) + written >= m_maxBytes / 4) {
    m_sinceTrim->store(0);
    trim();
  }
  return true;
}

void RasterDiskCache::trim() const {
  namespace fs = std::filesystem;
  if (!enabled()) return;
  struct File {
    fs::file_time_type used;
    uint64_t bytes;
    fs::path path;
  };
  std::vector<File> files;
  uint64_t total = 0;
  auto now = fs::file_time_type::clock::now();
  std::error_code ec;
  for (fs::directory_iterator it(m_dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    bool raster = path.extension() == ".raster";
    if (!raster && !isLeftover(path)) continue;  // only what this cache writes
    std::error_code e;
    File f{fs::last_write_time(path, e), 0, path};
    if (!e) f.bytes = fs::file_size(path, e);
    // Another thread or run may have removed the file since it was listed; it is then left out of
    // the total.
    if (e) continue;
    // A temporary file of an interrupted write; a recent one may be another run's, still being written.
    if (!raster) {
      if (now - f.used > std::chrono::hours(1)) fs::remove(path, e);
      continue;
    }
    total += f.bytes;
    files.push_back(std::move(f));
  }
  if (total <= m_maxBytes) return;
  std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.used < b.used; });
  for (const File& f : files) {
    // Stopping at three quarters (192 MiB of 256) leaves room, so that the next stores don't each
    // have to delete files again.
    if (total <= m_maxBytes / 4 * 3) break;
    std::error_code e;
    if (fs::remove(f.path, e)) total -= f.bytes;
  }
}

}  // namespace engine
