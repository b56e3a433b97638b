/*
 * Loads a PNG into memory so that tests can compare single pixels; check ok before asking for a
 * size or a pixel.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <string>

/// A pixel's colour channels, 0 to 255.
struct Rgb {
  int r, g, b;
};

/// Reads back a written PNG.
class Png {
 public:
  explicit Png(const std::string& path) {
    if (SDL_Surface* s = IMG_Load(path.c_str())) {
      // Gives four bytes per pixel in the order red, green, blue, alpha whatever the file's
      // format, which at relies on.
      m_surface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(s);
    }
  }
  ~Png() {
    if (m_surface) SDL_FreeSurface(m_surface);
  }
  bool ok() const { return m_surface; }
  int width() const { return m_surface->w; }
  int height() const { return m_surface->h; }
  // The coordinates are not checked and must lie inside the picture.
  Rgb at(int x, int y) const {
    auto* p = static_cast<const Uint8*>(m_surface->pixels) + std::ptrdiff_t{y} * m_surface->pitch +
              std::ptrdiff_t{x} * 4;
    return {p[0], p[1], p[2]};
  }

 private:
  SDL_Surface* m_surface = nullptr;
};
