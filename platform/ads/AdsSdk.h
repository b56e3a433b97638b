#pragma once

#include <functional>

namespace engine {

/// Our local ads SDK: options shared by every service of the SDK and the way
/// its events reach the game. The SDK's "network" answers after a latency of
/// real time (the `ad-latency` setting, 0.5 s by default), measured by a step
/// that the MainThreadQueue runs once a frame while answers are pending.
class AdsSdk {
 public:
  using Event = std::function<void()>;

  /// On: ad events are posted to the MainThreadQueue and run at the start of
  /// the next frame, outside any SDK call. Off (the default): they are raised
  /// from inside the SDK, wherever the answer arrived.
  static void setRaiseAdEventsOnMainThread(bool on);
  static bool raiseAdEventsOnMainThread();

  /// Raises one event as the option says.
  static void raise(Event event);
  /// Queues a step for the next frame update, on the main thread.
  static void runInNextUpdate(Event step);
  /// Runs an answer of the SDK's network once the latency has passed. It runs
  /// inside the SDK (the frame's queue drain) and raises its own events.
  static void afterLatency(Event answer);
  /// Runs an answer after seconds of real time.
  static void after(double seconds, Event answer);
  /// The network latency from the `ad-latency` setting (never negative).
  static double latency();
  /// Answers not yet due.
  static int pendingAnswers();

  /// Forgets the option, every pending answer, the initialisation, the described
  /// units and the app-state subscribers (tests, a new run).
  static void reset();
};

}  // namespace engine
