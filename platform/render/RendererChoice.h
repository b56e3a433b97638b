#pragma once

#include <string>

struct SDL_Window;

namespace engine {

/// Which SDL renderer a window draws with. Where OpenGL is itself a software
/// rasteriser (Mesa's llvmpipe, softpipe, swrast: no GPU), SDL's software
/// renderer without GL is several times faster to start and to draw; elsewhere
/// the GPU renderer is. `RESCUE_RENDERER` in the environment, else the setting
/// `renderer`, forces `gpu` or `software`; `auto` (the default) probes.
class RendererChoice {
 public:
  enum class Kind { Gpu, Software };

  /// The renderer for this machine; the choice and its reason are logged once a run.
  static Kind choose();
  /// True for an OpenGL renderer string naming a software rasteriser.
  static bool isSoftwareRasteriser(const std::string& glRenderer);
  /// The GL_RENDERER string of a throw-away context, or "" when there is no OpenGL.
  static std::string probeGlRenderer();
  /// Forgets the logged choice (tests).
  static void reset();
};

}  // namespace engine
