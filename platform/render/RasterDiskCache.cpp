#include "platform/render/RasterDiskCache.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

namespace engine {

namespace {

constexpr char kMagic[8] = {'R', 'S', 'R', 'A', 'S', 'T', '2', '\n'};
constexpr int kMaxSide = 8192;

struct Header {
  char magic[8];
  uint64_t key;
  int32_t width;          // asked for
  int32_t columns, rows;  // of the raster (its aspect may round the width)
  uint32_t opaque;        // no transparent pixel
  uint32_t reserved;
  uint64_t checksum;
};

/// FNV-1a over 8-byte words (then the tail): quick enough to check megabytes of pixels on every load.
uint64_t checksum(const unsigned char* data, size_t size) {
  uint64_t h = 1469598103934665603ull;
  size_t words = size / 8;
  for (size_t i = 0; i < words; ++i) {
    uint64_t w;
    std::memcpy(&w, data + i * 8, 8);
    h = (h ^ w) * 1099511628211ull;
  }
  for (size_t i = words * 8; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
  return h;
}

}  // namespace

RasterDiskCache::RasterDiskCache(std::string dir) : m_dir(std::move(dir)) {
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
  std::snprintf(name, sizeof name, "%016llx-%d.raster", static_cast<unsigned long long>(key), width);
  return (std::filesystem::path(m_dir) / name).string();
}

RasterDiskCache::Raster RasterDiskCache::load(uint64_t key, int width) const {
  if (!enabled()) return {};
  std::ifstream in(fileFor(key, width), std::ios::binary);
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return {};
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != key || h.width != width || h.columns < 1 ||
      h.columns > kMaxSide || h.rows < 1 || h.rows > kMaxSide)
    return {};
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, h.columns, h.rows, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return {};
  // RGBA32 rows are packed, so the pixels are one read; exactly as many as the header promises.
  size_t bytes = static_cast<size_t>(h.columns) * 4 * h.rows;
  bool ok = s->pitch == h.columns * 4 &&
            in.read(static_cast<char*>(s->pixels), static_cast<std::streamsize>(bytes)) &&
            in.peek() == std::char_traits<char>::eof();
  uint64_t sum = ok ? checksum(static_cast<const unsigned char*>(s->pixels), bytes) : 0;
  if (!ok || sum != h.checksum) {
    SDL_FreeSurface(s);
    return {};
  }
  return {s, h.opaque != 0};
}

bool RasterDiskCache::store(uint64_t key, int width, const Raster& raster) const {
  SDL_Surface* surface = raster.surface;
  if (!enabled() || !surface) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  auto rowBytes = static_cast<size_t>(rgba->w) * 4;
  std::vector<unsigned char> pixels(rowBytes * rgba->h);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(pixels.data() + static_cast<size_t>(y) * rowBytes,
                static_cast<const unsigned char*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                rowBytes);
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.key = key;
  h.width = width;
  h.columns = rgba->w;
  h.rows = rgba->h;
  h.opaque = raster.opaque ? 1 : 0;
  h.checksum = checksum(pixels.data(), pixels.size());
  SDL_FreeSurface(rgba);

  std::string path = fileFor(key, width);
  std::ostringstream tmp;  // unique to this run and thread
  tmp << path << ".tmp" << std::random_device()() << std::this_thread::get_id();
  {
    std::ofstream out(tmp.str(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    if (!out.flush()) {
      out.close();
      std::remove(tmp.str().c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp.str(), path, ec);
  if (ec) std::filesystem::remove(tmp.str(), ec);
  return !ec;
}

}  // namespace engine
