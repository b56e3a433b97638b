#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace engine {

/// Calls work(i) for every i in [0, count), sharing the indices out over the
/// machine's cores (the calling thread takes a share too), and returns when all
/// are done. work must be safe to run on several threads at once.
template <typename Work>
void parallelFor(size_t count, Work work) {
  if (count == 0) return;
  std::atomic<size_t> next{0};
  auto share = [&] {
    for (size_t i; (i = next++) < count;) work(i);
  };
  size_t helpers = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()) - 1, count - 1);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < helpers; ++i) threads.emplace_back(share);
  share();
  for (std::thread& t : threads) t.join();
}

}  // namespace engine
