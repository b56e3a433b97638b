#include "platform/render/Window.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/render/EventPump.h"

namespace engine {

namespace {

/// The game takes no text input, so the X11 input method SDL opens needs no compose table: pointing
/// Xlib at an empty one spares parsing the locale's Compose file (thousands of lines) at every start.
/// Only while the display and the window open, and never over the user's own choice; it is unset again
/// so that programs the game starts (a browser) keep their compose keys.
#if defined(__linux__) && !defined(__ANDROID__)
class EmptyComposeTable {
 public:
  EmptyComposeTable() : m_set(!std::getenv("XCOMPOSEFILE") && setenv("XCOMPOSEFILE", "/dev/null", 0) == 0) {}
  ~EmptyComposeTable() {
    if (m_set) unsetenv("XCOMPOSEFILE");
  }
  EmptyComposeTable(const EmptyComposeTable&) = delete;
  EmptyComposeTable& operator=(const EmptyComposeTable&) = delete;

 private:
  bool m_set;
};
#else
struct EmptyComposeTable {
  EmptyComposeTable() {}
};
#endif

}  // namespace

Window::Window(const std::string& title, int width, int height, bool fullscreen) {
  // Touch and mouse each report their own pointers; neither imitates the other.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  EmptyComposeTable noCompose;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::error("render", std::string("no video: ") + SDL_GetError());
    return;
  }
  m_videoInit = true;
  Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  m_window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!m_window) Log::error("render", std::string("no window: ") + SDL_GetError());
}

void Window::pumpEvents(PointerInput& input) {
  if (!m_pump || m_pumpInput != &input) {
    m_pump = std::make_unique<EventPump>(input, this);
    m_pumpInput = &input;
    m_pump->onFocusChanged = [this](bool focused) {
      if (onFocusChanged) onFocusChanged(focused);
    };
    m_pump->onQuit = [this] {
      if (onQuit) onQuit();
    };
    m_pump->onResized = [this](int w, int h) {
      if (onResized) onResized(w, h);
    };
  }
  m_pump->pump();
}

Window::~Window() {
  m_pump.reset();
  if (m_window) SDL_DestroyWindow(m_window);
  if (m_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::setFullscreen(bool on) {
  if (m_window) SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::fullscreen() const {
  return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::pixelSize(int& width, int& height) const {
  width = height = 0;
  if (m_window) SDL_GetWindowSizeInPixels(m_window, &width, &height);
}

void Window::size(int& width, int& height) const {
  width = height = 0;
  if (m_window) SDL_GetWindowSize(m_window, &width, &height);
}

}  // namespace engine
