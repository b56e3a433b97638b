#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/core/Math.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class PointerInput;

/// A resizable desktop or mobile window and its event pump. Mouse (left
/// button) and touch both become pointers in pixels of the window's drawing
/// surface; each finger gets the lowest free pointer id, the mouse id 0 when
/// free. F11 toggles full screen.
class Window {
 public:
  Window(const std::string& title, int width, int height, bool fullscreen);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool ok() const { return m_window != nullptr; }
  SDL_Window* handle() const { return m_window; }
  void setFullscreen(bool on);
  bool fullscreen() const;
  /// The drawing surface's size in pixels.
  void pixelSize(int& width, int& height) const;

  /// Handles SDL's pending events: pointers go to input (queued for the next
  /// frame), the rest to the callbacks below. Losing focus releases every pointer.
  void pumpEvents(PointerInput& input);

  std::function<void(bool focused)> onFocusChanged;
  std::function<void()> onQuit;
  std::function<void(int width, int height)> onResized;

 private:
  void handle(const SDL_Event& e, PointerInput& input);
  void focus(bool focused, PointerInput& input);
  int freeId(int preferred) const;
  Vec2 fromWindow(float x, float y) const;
  Vec2 fromNormalised(float x, float y) const;

  SDL_Window* m_window = nullptr;
  bool m_videoInit = false;
  int m_mouseId = -1;                     // pointer id of the held mouse button, -1 when up
  std::map<std::int64_t, int> m_fingers;  // SDL finger id to pointer id
};

}  // namespace engine
