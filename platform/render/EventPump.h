#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "platform/core/Math.h"

union SDL_Event;

namespace engine {

class PointerInput;
class Window;

/// Turns SDL's events into pointer events and callbacks. Mouse (left button)
/// and touch both become pointers in pixels of the drawing surface (of the
/// window, or of the screen without one): each finger gets the lowest free
/// pointer id, the mouse id 0 when free. Losing focus or going to the
/// background releases every pointer. F11 toggles full screen.
class EventPump {
 public:
  explicit EventPump(PointerInput& input, Window* window = nullptr);
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;

  /// Handles every pending event; pointers are queued for the next frame.
  void pump();
  void handle(const SDL_Event& event);

  std::function<void(bool focused)> onFocusChanged;
  std::function<void()> onQuit;
  /// The new size of the drawing surface in pixels.
  std::function<void(int width, int height)> onResized;

 private:
  void focus(bool focused);
  int freeId() const;
  Vec2 fromWindow(float x, float y) const;
  Vec2 fromNormalised(float x, float y) const;

  PointerInput& m_input;
  Window* m_window;
  int m_mouseId = -1;                     // pointer id of the held mouse button, -1 when up
  std::map<std::int64_t, int> m_fingers;  // SDL finger id to pointer id
};

}  // namespace engine
