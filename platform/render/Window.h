#pragma once

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class EventPump;
class PointerInput;

/// A resizable desktop or mobile window (landscape), optionally full screen.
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
  /// The window's size in window coordinates (those of mouse events).
  void size(int& width, int& height) const;

  /// Handles SDL's pending events with an EventPump on this window: pointers go to
  /// input (queued for the next frame), the rest to the callbacks below.
  void pumpEvents(PointerInput& input);
  std::function<void(bool focused)> onFocusChanged;
  std::function<void()> onQuit;
  std::function<void(int width, int height)> onResized;

 private:
  SDL_Window* m_window = nullptr;
  bool m_videoInit = false;
  std::unique_ptr<EventPump> m_pump;
  PointerInput* m_pumpInput = nullptr;
};

}  // namespace engine
