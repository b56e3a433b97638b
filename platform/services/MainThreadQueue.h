#pragma once

#include <cstddef>
#include <functional>

namespace engine {

/// Steps handed in from any thread and run on the main thread: the engine
/// drains the queue once a frame, before the input events.
class MainThreadQueue {
 public:
  static void post(std::function<void()> step);
  /// Runs the steps posted before the call, in order; steps they post wait for the next drain.
  static void drain();
  static size_t pending();
  static void clear();
};

}  // namespace engine
