#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/core/Math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

/// Sprite textures by name: DIR/sprites/NAME.svg rasterised at the size it is
/// drawn (rounded up to steps of about an eighth, so that a growing sprite is
/// not rasterised every frame), or DIR/sprites/NAME.png at its own size.
/// Textures not drawn for a while are dropped.
class SpriteCache {
 public:
  explicit SpriteCache(SDL_Renderer* renderer);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  /// Sprites come from DIR/sprites; cached textures are dropped.
  void setContentDir(const std::string& dir);
  /// Rasterise at the exact size drawn (for the software renderer, whose unscaled
  /// copies are many times faster than scaled ones) instead of in steps.
  void setExactSizes(bool exact) { m_exact = exact; }
  /// A texture for drawing the sprite over pixelSize pixels, or null when it has no file.
  SDL_Texture* texture(const std::string& name, Vec2 pixelSize);
  /// The sprite's natural size (for SVG only its aspect counts), or zero.
  Vec2 naturalSize(const std::string& name);
  /// True for a texture without any transparent pixel.
  bool opaque(SDL_Texture* texture) const { return m_opaque.count(texture) > 0; }
  /// Ends a frame: drops textures unused for a while.
  void endFrame();

  /// The raster width used for a wanted width, in steps or exact.
  static int rasterWidth(float wanted, bool exact = false);
  size_t textureCount() const { return m_textures.size(); }

 private:
  struct Source {
    bool found = false;
    bool svg = false;
    std::string bytes;  // the SVG document
    Vec2 natural;       // pixels (PNG) or aspect (SVG)
    SDL_Texture* png = nullptr;
  };
  struct Entry {
    SDL_Texture* texture = nullptr;
    long lastUsed = 0;
  };
  Source& source(const std::string& name);
  SDL_Texture* upload(SDL_Surface* surface);
  void dropOldRasters(const std::string& name);
  void destroy(SDL_Texture* texture);
  void clear();

  SDL_Renderer* m_renderer;
  std::string m_dir;
  std::unordered_map<std::string, Source> m_sources;
  std::map<std::pair<std::string, int>, Entry> m_textures;
  std::unordered_set<SDL_Texture*> m_opaque;
  long m_frame = 0;
  bool m_exact = false;
};

}  // namespace engine
