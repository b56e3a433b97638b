#pragma once

namespace engine {

/// Game and real time of the frame loop. Game time is real time scaled by
/// timeScale; physics runs on a fixed step of game time.
class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  /// Game seconds of this frame (the fixed step inside physics callbacks).
  static float deltaTime();
  /// Real seconds of this frame, unaffected by timeScale.
  static float unscaledDeltaTime();
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  /// Game seconds since start.
  static double time();
  /// Real seconds since start.
  static double realtimeSinceStartup();
  static float timeScale();
  static void setTimeScale(float scale);
  /// While paused (the app is in the background) game time stands still; real time runs on.
  static void setPaused(bool paused);
  static bool paused();
  static long frameCount();
  static bool inFixedStep();

  // Driven by the engine loop.
  static void beginFrame(float realDelta);
  static void beginFixedStep();
  static void endFixedStep();
  static void reset();
};

}  // namespace engine
