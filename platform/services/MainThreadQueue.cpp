/*
 * Collects work from other threads in one mutex-guarded list, which drain() takes as a batch and
 * runs on its caller's thread.
 */
#include "platform/services/MainThreadQueue.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> steps;
};

Queue& queue() {
  static Queue q;
  return q;
}

}  // namespace

void MainThreadQueue::post(std::function<void()> step) {
  std::lock_guard lock(queue().mutex);
  queue().steps.push_back(std::move(step));
}

void MainThreadQueue::drain() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(queue().mutex);
    // Swapping empties the list under the lock, so the steps run unlocked and can call post()
    // without deadlocking.
    due.swap(queue().steps);
  }
  for (auto& step : due) step();
}

size_t MainThreadQueue::pending() {
  std::lock_guard lock(queue().mutex);
  return queue().steps.size();
}

void MainThreadQueue::clear() {
  std::lock_guard lock(queue().mutex);
  queue().steps.clear();
}

}  // namespace engine
