#pragma once

#include <string>

struct SDL_Window;

namespace engine {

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

 private:
  SDL_Window* m_window = nullptr;
  bool m_videoInit = false;
};

}  // namespace engine
