#include "platform/render/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace engine {

namespace {
constexpr long kKeepFrames = 180;
constexpr int kMaxRaster = 4096;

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
  return rw ? IMG_LoadSizedSVG_RW(rw, width, 0) : nullptr;  // height follows the aspect
}
}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer) : m_renderer(renderer) {}
SpriteCache::~SpriteCache() { clear(); }

void SpriteCache::clear() {
  for (auto& [key, e] : m_textures) SDL_DestroyTexture(e.texture);
  for (auto& [name, s] : m_sources)
    if (s.png) SDL_DestroyTexture(s.png);
  m_textures.clear();
  m_sources.clear();
}

void SpriteCache::setContentDir(const std::string& dir) {
  clear();
  m_dir = dir;
}

int SpriteCache::rasterWidth(float wanted) {
  int w = std::clamp(static_cast<int>(std::ceil(wanted)), 1, kMaxRaster);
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
    s.png = SDL_CreateTextureFromSurface(m_renderer, png);
    if (s.png) SDL_SetTextureBlendMode(s.png, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(png);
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
  int width = rasterWidth(std::max(std::fabs(pixelSize.x), std::fabs(pixelSize.y) * aspect));
  Entry& e = m_textures[{name, width}];
  e.lastUsed = m_frame;
  if (e.texture) return e.texture;
  if (SDL_Surface* surface = rasterise(s.bytes, width)) {
    e.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(surface);
  }
  return e.texture;
}

void SpriteCache::endFrame() {
  ++m_frame;
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    if (m_frame - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = m_textures.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
