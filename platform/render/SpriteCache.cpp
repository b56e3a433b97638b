#include "platform/render/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core/Log.h"

namespace engine {

namespace {
constexpr long kKeepFrames = 180;
constexpr int kMaxRaster = 4096;
constexpr size_t kRastersPerSprite = 4;

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

SDL_Surface* rasterise(const std::string& svg, int width) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, 0);  // height follows the aspect
  SDL_RWclose(rw);
  return surface;
}
}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer) : m_renderer(renderer) {}
SpriteCache::~SpriteCache() { clear(); }

void SpriteCache::clear() {
  for (auto& [key, e] : m_textures) destroy(e.texture);
  for (auto& [name, s] : m_sources) destroy(s.png);
  m_textures.clear();
  m_sources.clear();
}

void SpriteCache::destroy(SDL_Texture* texture) {
  if (!texture) return;
  m_opaque.erase(texture);
  SDL_DestroyTexture(texture);
}

SDL_Texture* SpriteCache::upload(SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Opaque pictures (backgrounds) can be copied without blending.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  bool opaque = rgba != nullptr;
  for (int y = 0; opaque && y < rgba->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4 + 3] != 255) {
        opaque = false;
        break;
      }
  }
  if (rgba) SDL_FreeSurface(rgba);
  if (opaque) m_opaque.insert(texture);
  SDL_FreeSurface(surface);
  return texture;
}

void SpriteCache::setContentDir(const std::string& dir) {
  clear();
  m_dir = dir;
}

int SpriteCache::rasterWidth(float wanted, bool exact) {
  int w = std::clamp(static_cast<int>(std::ceil(wanted - 0.01f)), 1, kMaxRaster);
  if (exact) return w;
  int pow2 = 1;
  while (pow2 < w) pow2 <<= 1;
  int step = std::max(16, pow2 / 8);
  return std::min(kMaxRaster, (w + step - 1) / step * step);
}

SpriteCache::Source& SpriteCache::source(const std::string& name) {
  auto it = m_sources.find(name);
  if (it != m_sources.end()) return it->second;
  Source& s = m_sources[name];
  std::string base = m_dir + "/sprites/" + name;
  if (readFile(base + ".svg", s.bytes)) {
    if (SDL_Surface* probe = rasterise(s.bytes, 64)) {
      s.found = s.svg = true;
      s.natural = {static_cast<float>(probe->w), static_cast<float>(probe->h)};
      SDL_FreeSurface(probe);
    } else {
      Log::error("render", base + ".svg: " + IMG_GetError());
    }
  } else if (SDL_Surface* png = IMG_Load((base + ".png").c_str())) {
    s.found = true;
    s.natural = {static_cast<float>(png->w), static_cast<float>(png->h)};
    s.png = upload(png);
  } else {
    Log::error("render", "no sprite \"" + name + "\" (" + base + ".svg or .png)");
  }
  return s;
}

Vec2 SpriteCache::naturalSize(const std::string& name) { return source(name).natural; }

SDL_Texture* SpriteCache::texture(const std::string& name, Vec2 pixelSize) {
  Source& s = source(name);
  if (!s.found) return nullptr;
  if (!s.svg) return s.png;
  // Wide enough for both sides at the sprite's aspect.
  float aspect = s.natural.x / std::max(1.0f, s.natural.y);
  int width = rasterWidth(std::max(std::fabs(pixelSize.x), std::fabs(pixelSize.y) * aspect), m_exact);
  auto key = std::make_pair(name, width);
  if (auto it = m_textures.find(key); it != m_textures.end()) {
    it->second.lastUsed = m_frame;
    return it->second.texture;
  }
  dropOldRasters(name);
  Entry& e = m_textures[key];
  e.lastUsed = m_frame;
  if (SDL_Surface* surface = rasterise(s.bytes, width)) e.texture = upload(surface);
  return e.texture;
}

void SpriteCache::dropOldRasters(const std::string& name) {
  // A sprite changing size every frame keeps only its few latest rasters.
  auto first = m_textures.lower_bound({name, 0});
  std::vector<decltype(first)> rasters;
  for (auto it = first; it != m_textures.end() && it->first.first == name; ++it) rasters.push_back(it);
  if (rasters.size() < kRastersPerSprite) return;
  auto oldest = *std::min_element(rasters.begin(), rasters.end(),
                                  [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
  destroy(oldest->second.texture);
  m_textures.erase(oldest);
}

void SpriteCache::endFrame() {
  ++m_frame;
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    if (m_frame - it->second.lastUsed > kKeepFrames) {
      destroy(it->second.texture);
      it = m_textures.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
