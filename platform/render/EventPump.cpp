/*
 * Drains SDL's event queue and turns what it handles into pointer calls on the PointerInput or
 * into callbacks. Mouse and fingers share one pool of pointer ids: a press takes a free id, motion
 * and release look it up, and release gives it back. Motion or release without a recorded press is
 * dropped, which also covers those still arriving after a focus loss has cleared the ids.
 */
#include "platform/render/EventPump.h"

#include <SDL.h>

#include <algorithm>

#include "platform/canvas/Screen.h"
#include "platform/input/PointerInput.h"
#include "platform/render/Window.h"

namespace engine {

EventPump::EventPump(PointerInput& input, Window* window) : m_input(input), m_window(window) {}

// Mouse positions come in window units, which can be coarser than pixels: in a window 800 units
// and 1600 pixels wide, x = 100 becomes 200. The max avoids dividing by zero for a window of no
// size.
Vec2 EventPump::fromWindow(float x, float y) const {
  if (!m_window) return {x, y};
  int w, h, pw, ph;
  m_window->size(w, h);
  m_window->pixelSize(pw, ph);
  return {x * pw / std::max(1, w), y * ph / std::max(1, h)};
}

Vec2 EventPump::fromNormalised(float x, float y) const {
  int pw = Screen::width(), ph = Screen::height();
  if (m_window) m_window->pixelSize(pw, ph);
  return {x * pw, y * ph};
}

// With the mouse on 0 and a finger on 1 this returns 2; once the mouse is up, 0 is free again.
int EventPump::freeId() const {
  for (int id = 0;; ++id) {
    bool used = id == m_mouseId;
    for (auto& [finger, pointer] : m_fingers) used = used || pointer == id;
    if (!used) return id;
  }
}

void EventPump::focus(bool focused) {
  if (!focused) {
    m_input.releaseAll();
    m_mouseId = -1;
    m_fingers.clear();
  }
  if (onFocusChanged) onFocusChanged(focused);
}

void EventPump::pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

void EventPump::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      if (onQuit) onQuit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      focus(false);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      focus(true);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focus(false);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focus(true);
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && onResized) {
        // The event's own size is in window units, so it only stands when there is no window to
        // ask for pixels.
        int w = e.window.data1, h = e.window.data2;
        if (m_window) m_window->pixelSize(w, h);
        onResized(w, h);
      }
      break;
    case SDL_KEYDOWN:
      if (m_window && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
        m_window->setFullscreen(!m_window->fullscreen());
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report a touch as a mouse event; taking it here would give one finger two
      // pointers. A second press while one is held is ignored too.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || m_mouseId >= 0) break;
      m_mouseId = freeId();
      m_input.pointerDown(m_mouseId,
                          fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || m_mouseId < 0) break;
      m_input.pointerMove(m_mouseId,
                          fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || m_mouseId < 0) break;
      m_input.pointerUp(m_mouseId,
                        fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      m_mouseId = -1;
      break;
    case SDL_FINGERDOWN: {
      // The reverse case: a mouse click reported by SDL as a touch. A finger already in the map
      // keeps its id.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || m_fingers.count(e.tfinger.fingerId)) break;
      int id = freeId();
      m_fingers[e.tfinger.fingerId] = id;
      m_input.pointerDown(id, fromNormalised(e.tfinger.x, e.tfinger.y));
      break;
    }
    case SDL_FINGERMOTION:
      if (auto it = m_fingers.find(e.tfinger.fingerId); it != m_fingers.end())
        m_input.pointerMove(it->second, fromNormalised(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (auto it = m_fingers.find(e.tfinger.fingerId); it != m_fingers.end()) {
        m_input.pointerUp(it->second, fromNormalised(e.tfinger.x, e.tfinger.y));
        m_fingers.erase(it);
      }
      break;
    default:
      break;
  }
}

}  // namespace engine
