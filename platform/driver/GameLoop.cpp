/*
 * Drives the engine one frame at a time and ties the pause state of Time to that of Application. A
 * fixed frame only runs the engine; a real-time frame pumps events, measures the time since the
 * previous one, updates, draws and sleeps off what is left of 1/120 s. Both kinds report to the
 * stats, if set, before they checkpoint the prefs.
 */
#include "platform/driver/GameLoop.h"

#include <SDL.h>

#include "platform/core/Time.h"
#include "platform/driver/FrameStats.h"
#include "platform/engine/Engine.h"
#include "platform/input/PointerInput.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/services/Application.h"
#include "platform/storage/SavedPrefs.h"

namespace engine {

GameLoop::GameLoop(Engine& engine, double fixedDelta) : m_engine(engine), m_fixedDelta(fixedDelta) {
  Renderer* renderer = engine.renderer();
  if (Window* window = renderer ? renderer->window() : nullptr) {
    window->onQuit = [this] { m_quit = true; };
    window->onFocusChanged = [](bool focused) { Application::setFocused(focused); };
  }
  m_pauseListener = Application::addPauseListener([this](bool paused) {
    if (paused) {
      m_engine.input().releaseAll();
      SavedPrefs::saveAll();  // the system may end a background app without a word
    }
    Time::setPaused(paused);
  });
  // Start from the present focus, without waiting for a change to be reported to the listener.
  Time::setPaused(!Application::focused());
}

GameLoop::~GameLoop() {
  // The listener captures this, so it must not outlive the loop. Time is static and does outlive
  // it, hence the unpause.
  Application::removePauseListener(m_pauseListener);
  Time::setPaused(false);
}

double GameLoop::frameTime() const { return m_fixedDelta > 0 ? m_fixedDelta : 1.0 / 60.0; }

bool GameLoop::quitRequested() const { return m_quit || Application::quitRequested(); }

void GameLoop::step() {
  auto begin = FrameStats::Clock::now();
  if (m_fixedDelta > 0) {
    m_engine.frame(static_cast<float>(m_fixedDelta));
    if (m_stats) m_stats->frameDone(begin, FrameStats::Clock::now(), m_engine.scenes().activeSceneName());
    SavedPrefs::checkpoint();
    return;
  }
  Renderer* renderer = m_engine.renderer();
  if (Window* window = renderer ? renderer->window() : nullptr) window->pumpEvents(m_engine.input());
  Uint64 now = SDL_GetPerformanceCounter();
  // The first frame has no earlier counter to measure from and gets a delta of 0.
  double delta = m_lastCounter ? static_cast<double>(now - m_lastCounter) / SDL_GetPerformanceFrequency() : 0;
  // Taken before the work, so the next delta covers this frame's work and its sleep.
  m_lastCounter = now;
  m_engine.frame(static_cast<float>(delta));
  m_engine.render();
  if (m_stats) m_stats->frameDone(begin, FrameStats::Clock::now(), m_engine.scenes().activeSceneName());
  SavedPrefs::checkpoint();  // the frame's writes reach prefs.db itself
  // Without vsync a frame could take no time at all; do not spin faster than 120 frames a second.
  double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / SDL_GetPerformanceFrequency();
  // SDL_Delay takes whole milliseconds: after 3 ms of work 5.33 are left and it is asked for 5.
  if (spent < 1.0 / 120.0) SDL_Delay(static_cast<Uint32>((1.0 / 120.0 - spent) * 1000.0));
}

void GameLoop::run() {
  while (!quitRequested()) step();
}

}  // namespace engine
