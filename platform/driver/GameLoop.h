#pragma once

namespace engine {

class Engine;
class FrameStats;

/// Runs the engine frame by frame. Headless, every frame lasts the fixed
/// frame time; with a window, frames take the measured real time, window
/// events are pumped before each frame and the frame is presented after it.
class GameLoop {
 public:
  /// fixedDelta > 0: headless frames of that many seconds; 0: real time with a window.
  /// While the app is in the background (a lost focus, or the driver's `app background`)
  /// held fingers are released and game time stands still. Saved prefs written in a frame
  /// are checkpointed after it, and when the app goes to the background.
  GameLoop(Engine& engine, double fixedDelta);
  ~GameLoop();
  GameLoop(const GameLoop&) = delete;
  GameLoop& operator=(const GameLoop&) = delete;

  /// Runs one frame.
  void step();
  /// Runs frames until the game or the window asks to quit.
  void run();
  bool quitRequested() const;
  void requestQuit() { m_quit = true; }
  /// The nominal length of a frame (the fixed one, or 1/60 s with a window).
  double frameTime() const;
  /// Every later frame's work is reported to stats (null: none).
  void setStats(FrameStats* stats) { m_stats = stats; }

 private:
  Engine& m_engine;
  double m_fixedDelta;
  unsigned long long m_lastCounter = 0;
  bool m_quit = false;
  int m_pauseListener = 0;
  FrameStats* m_stats = nullptr;
};

}  // namespace engine
