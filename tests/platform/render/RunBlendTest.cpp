/*
 * Blends horizontal runs directly into surface memory and compares the result, pixel by pixel,
 * with SDL's software renderer filling the same rectangles. Both sides start from the same noise,
 * so a difference can only come from the blending or from a write outside the runs. A second test
 * pins down which surfaces blendsRuns() accepts, the question to ask before calling blendRuns().
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/render/RunBlend.h"

using namespace engine;

namespace {
/// A surface of the format filled with noise (alpha too, where it has one).
SDL_Surface* noisy(Uint32 format, unsigned seed) {
  // At 32 bits a pixel, 32 pixels make rows of 128 bytes without padding, so one flat index
  // reaches every pixel.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 8, 32, format);
  std::mt19937 noise(seed);
  auto* p = static_cast<Uint32*>(s->pixels);
  for (int i = 0; i < s->w * s->h; ++i) p[i] = static_cast<Uint32>(noise());
  return s;
}

std::vector<Uint32> pixels(const SDL_Surface* s) {
  auto* p = static_cast<const Uint32*>(s->pixels);
  std::vector<Uint32> out(p, p + s->w * s->h);
  // Formats such as RGB888 have eight bits that belong to no channel; they are masked off because
  // the two blenders may leave different values there.
  Uint32 used = s->format->Rmask | s->format->Gmask | s->format->Bmask | s->format->Amask;
  for (Uint32& v : out) v &= used;
  return out;
}
}  // namespace

// Runs blended straight onto a surface give exactly the pixels of the software renderer's blended
// fill, on every format they are used on, at every alpha, and leave the rest alone.
TEST(RunBlend, GivesThePixelsOfTheRenderersBlendedFill) {
  const Uint32 formats[] = {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888,
                            SDL_PIXELFORMAT_BGR888, SDL_PIXELFORMAT_RGBA8888};
  // A full row, an inner run, one ending at the right edge (30 + 2 = 32) and a single pixel in the
  // last row.
  const SDL_FRect runs[] = {{0, 0, 32, 1}, {3, 2, 9, 1}, {30, 5, 2, 1}, {7, 7, 1, 1}};
  for (Uint32 format : formats)
    for (Uint8 alpha : {1, 64, 128, 200, 254}) {
      SDL_Surface* ours = noisy(format, alpha);
      SDL_Surface* theirs = noisy(format, alpha);
      ASSERT_TRUE(blendsRuns(ours)) << SDL_GetPixelFormatName(format);
      blendRuns(ours, runs, 4, 250, 97, 3, alpha);
      SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(theirs);
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer, 250, 97, 3, alpha);
      SDL_RenderFillRectsF(renderer, runs, 4);
      // SDL queues draw commands, so the surface holds the blended pixels only after the flush.
      SDL_RenderFlush(renderer);
      EXPECT_EQ(pixels(ours), pixels(theirs)) << SDL_GetPixelFormatName(format) << " at alpha " << int{alpha};
      SDL_DestroyRenderer(renderer);
      SDL_FreeSurface(ours);
      SDL_FreeSurface(theirs);
    }
}

TEST(RunBlend, TakesOnlySurfacesOfOneBytePerChannel) {
  for (auto [format, takes] : {std::pair{SDL_PIXELFORMAT_RGB888, true},
                               {SDL_PIXELFORMAT_RGB565, false},
                               {SDL_PIXELFORMAT_ARGB2101010, false},
                               {SDL_PIXELFORMAT_RGB24, false}}) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, format);
    EXPECT_EQ(blendsRuns(s), takes) << SDL_GetPixelFormatName(format);
    SDL_FreeSurface(s);
  }
  EXPECT_FALSE(blendsRuns(nullptr));
}
