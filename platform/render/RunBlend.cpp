#include "platform/render/RunBlend.h"

#include <SDL.h>

#include <cstddef>
#include <initializer_list>

namespace engine {

namespace {
// x * y / 255 rounded down, as the software renderer blends, for each 16-bit lane of two channels.
uint32_t scaleLanes(uint32_t lanes, uint32_t by) {
  uint32_t t = lanes * by;  // each lane at most 255 * 255, so lanes never carry into each other
  return ((t + 0x00010001u + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

bool byteChannels(const SDL_PixelFormat* f) {
  for (uint32_t mask : {f->Rmask, f->Gmask, f->Bmask, f->Amask})
    if (mask != 0 && mask != 0xffu && mask != 0xff00u && mask != 0xff0000u && mask != 0xff000000u)
      return false;
  return true;
}
}  // namespace

bool blendsRuns(const SDL_Surface* surface) {
  return surface && surface->format->BytesPerPixel == 4 && byteChannels(surface->format);
}

void blendRuns(SDL_Surface* surface, const SDL_FRect* runs, int count, uint8_t r, uint8_t g, uint8_t b,
               uint8_t a) {
  // The colour is multiplied by its alpha first and then added to what is there times 1 - alpha, on
  // every channel (a byte the format does not use is blended too, and never read). No channel
  // carries into the next: what is there times 1 - alpha plus the colour is at most 255.
  auto times = [a](uint8_t c) { return static_cast<uint8_t>(c * a / 255); };
  uint32_t colour = SDL_MapRGBA(surface->format, times(r), times(g), times(b), a);
  uint32_t inverse = 255u - a;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  for (int i = 0; i < count; ++i) {
    const SDL_FRect& run = runs[i];
    auto* p = reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(run.y) * surface->pitch) +
              static_cast<ptrdiff_t>(run.x);
    for (int x = 0, w = static_cast<int>(run.w); x < w; ++x) {
      uint32_t d = p[x];
      p[x] =
          (scaleLanes(d & 0x00ff00ffu, inverse) | scaleLanes((d >> 8) & 0x00ff00ffu, inverse) << 8) + colour;
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

}  // namespace engine
