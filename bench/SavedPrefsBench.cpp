#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/SavedPrefs.h"

using namespace engine;

namespace {

/// A fresh store in a folder of its own for one benchmark.
class BenchStore {
 public:
  BenchStore()
      : m_dir(std::filesystem::temp_directory_path() / ("prefs-bench-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(m_dir);
    Log::setQuiet(true);
    SavedPrefs::open(m_dir.string());
  }
  ~BenchStore() {
    SavedPrefs::close();
    std::filesystem::remove_all(m_dir);
  }

 private:
  std::filesystem::path m_dir;
};

}  // namespace

// One saved value (its own transaction, synced into the WAL).
static void BM_SavePref(benchmark::State& state) {
  BenchStore store;
  int i = 0;
  for (auto _ : state) SavedPrefs::setInt("UnlockedLevels0", ++i);
}
BENCHMARK(BM_SavePref)->Unit(benchmark::kMillisecond);

// A frame that saved one value: the write, then the checkpoint the frame loop runs after it.
static void BM_SavePrefThenCheckpoint(benchmark::State& state) {
  BenchStore store;
  int i = 0;
  for (auto _ : state) {
    SavedPrefs::setInt("UnlockedLevels0", ++i);
    SavedPrefs::checkpoint();
  }
}
BENCHMARK(BM_SavePrefThenCheckpoint)->Unit(benchmark::kMillisecond);

// Every other frame: the checkpoint with nothing written.
static void BM_CheckpointWithNothingWritten(benchmark::State& state) {
  BenchStore store;
  for (auto _ : state) SavedPrefs::checkpoint();
}
BENCHMARK(BM_CheckpointWithNothingWritten);
