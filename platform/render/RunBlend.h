#pragma once

#include <cstdint>

struct SDL_Surface;
struct SDL_FRect;

namespace engine {

/// True for a surface the run blend can draw on: four bytes a pixel, each channel one byte.
bool blendsRuns(const SDL_Surface* surface);

/// Blends runs of pixels (whole pixels, inside the surface) with one colour at alpha a, the pixels
/// the software renderer's blended fill gives, several times faster: two channels of a pixel are
/// worked at once, and nothing is set up again for each run. The surface must pass blendsRuns.
void blendRuns(SDL_Surface* surface, const SDL_FRect* runs, int count, uint8_t r, uint8_t g, uint8_t b,
               uint8_t a);

}  // namespace engine
