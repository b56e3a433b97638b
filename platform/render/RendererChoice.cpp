#include "platform/render/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace engine {

namespace {

std::optional<RendererChoice::Kind> g_chosen;

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

/// "gpu", "software", "auto" or "" from the environment, else the setting.
std::string requested(std::string& source) {
  if (const char* env = std::getenv("RESCUE_RENDERER"); env && *env) {
    source = "RESCUE_RENDERER";
    return lower(env);
  }
  source = "the renderer setting";
  return lower(Settings::get("renderer", "auto"));
}

/// Linux only: false when there is no DRM device at all, so no GPU (probing GL would load a
/// software rasteriser just to learn that, tens of megabytes).
bool linuxMayHaveGpu() {
  std::error_code ec;
  for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().rfind("render", 0) == 0 ||
        it->path().filename().string().rfind("card", 0) == 0)
      return true;
  return false;
}

}  // namespace

bool RendererChoice::isSoftwareRasteriser(const std::string& glRenderer) {
  std::string name = lower(glRenderer);
  constexpr std::array<const char*, 4> kSoftware = {"llvmpipe", "softpipe", "swrast", "software rasterizer"};
  return std::any_of(kSoftware.begin(), kSoftware.end(),
                     [&](const char* s) { return name.find(s) != std::string::npos; });
}

std::string RendererChoice::probeGlRenderer() {
  // A hidden window of its own, so the game's window keeps no GL state.
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return "";
  std::string name;
  if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
      if (const unsigned char* s = getString(kGlRenderer)) name = reinterpret_cast<const char*>(s);
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return name;
}

RendererChoice::Kind RendererChoice::choose() {
  if (g_chosen) return *g_chosen;
  std::string source;
  std::string want = requested(source);
  if (want == "gpu" || want == "software") {
    g_chosen = want == "gpu" ? Kind::Gpu : Kind::Software;
    Log::write("render",
               (want == "gpu" ? "GPU renderer (" : "software renderer without GL (") + source + ")");
    return *g_chosen;
  }
  if (want != "auto")
    Log::error("render", source + ": \"" + want + "\" is not gpu, software or auto; choosing by the machine");
  std::string platform = SDL_GetPlatform();
  if (platform == "Android" || platform == "iOS") {
    g_chosen = Kind::Gpu;  // phones and tablets have a GPU, and one window only
    Log::write("render", "GPU renderer (" + platform + ")");
    return *g_chosen;
  }
  if (platform == "Linux" && !linuxMayHaveGpu()) {
    g_chosen = Kind::Software;
    Log::write("render", "software renderer without GL (no GPU device in /dev/dri)");
    return *g_chosen;
  }
  std::string gl = probeGlRenderer();
  if (gl.empty()) {
    g_chosen = Kind::Gpu;  // no OpenGL to judge by: SDL's own pick (Direct3D, Metal) stands
    Log::write("render", "SDL's default renderer (no OpenGL to probe)");
  } else if (isSoftwareRasteriser(gl)) {
    g_chosen = Kind::Software;
    Log::write("render", "software renderer without GL (OpenGL is " + gl + ", a software rasteriser)");
  } else {
    g_chosen = Kind::Gpu;
    Log::write("render", "GPU renderer (OpenGL is " + gl + ")");
  }
  return *g_chosen;
}

void RendererChoice::reset() { g_chosen.reset(); }

}  // namespace engine
