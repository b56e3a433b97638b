#include "platform/render/Window.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/input/PointerInput.h"

namespace engine {

Window::Window(const std::string& title, int width, int height, bool fullscreen) {
  // Touch and mouse each report their own pointers; neither imitates the other.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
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

Window::~Window() {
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

Vec2 Window::fromWindow(float x, float y) const {
  int w = 1, h = 1, pw = 1, ph = 1;
  SDL_GetWindowSize(m_window, &w, &h);
  pixelSize(pw, ph);
  return {x * pw / std::max(1, w), y * ph / std::max(1, h)};
}

Vec2 Window::fromNormalised(float x, float y) const {
  int pw = 0, ph = 0;
  pixelSize(pw, ph);
  return {x * pw, y * ph};
}

int Window::freeId(int preferred) const {
  for (int id = preferred;; ++id) {
    bool used = id == m_mouseId;
    for (auto& [finger, pointer] : m_fingers) used = used || pointer == id;
    if (!used) return id;
  }
}

void Window::focus(bool focused, PointerInput& input) {
  if (!focused) {
    input.releaseAll();
    m_mouseId = -1;
    m_fingers.clear();
  }
  if (onFocusChanged) onFocusChanged(focused);
}

void Window::pumpEvents(PointerInput& input) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, input);
}

void Window::handle(const SDL_Event& e, PointerInput& input) {
  switch (e.type) {
    case SDL_QUIT:
      if (onQuit) onQuit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      focus(false, input);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      focus(true, input);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focus(false, input);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focus(true, input);
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && onResized) {
        int w, h;
        pixelSize(w, h);
        onResized(w, h);
      }
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) setFullscreen(!fullscreen());
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || m_mouseId >= 0) break;
      m_mouseId = freeId(0);
      input.pointerDown(m_mouseId,
                        fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || m_mouseId < 0) break;
      input.pointerMove(m_mouseId,
                        fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || m_mouseId < 0) break;
      input.pointerUp(m_mouseId, fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      m_mouseId = -1;
      break;
    case SDL_FINGERDOWN: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || m_fingers.count(e.tfinger.fingerId)) break;
      int id = freeId(0);
      m_fingers[e.tfinger.fingerId] = id;
      input.pointerDown(id, fromNormalised(e.tfinger.x, e.tfinger.y));
      break;
    }
    case SDL_FINGERMOTION:
      if (auto it = m_fingers.find(e.tfinger.fingerId); it != m_fingers.end())
        input.pointerMove(it->second, fromNormalised(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (auto it = m_fingers.find(e.tfinger.fingerId); it != m_fingers.end()) {
        input.pointerUp(it->second, fromNormalised(e.tfinger.x, e.tfinger.y));
        m_fingers.erase(it);
      }
      break;
    default:
      break;
  }
}

}  // namespace engine
