/*
 * Counts named events and appends each as a line to a file, with one process-wide client behind
 * the static methods. logEvent writes on the calling thread, while checkAndFixDependencies opens
 * the same file on a worker and hands its result back through the main thread's queue. Both reach
 * the file through openLocked under the mutex; the counts and the list of workers have no lock and
 * stay with the main thread.
 */
#include "platform/services/AnalyticsClient.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Trace.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/storage/DataFolder.h"

namespace engine {

namespace {

constexpr const char* kEventsFile = "analytics.jsonl";

struct Client {
  // The queue is made first, so it outlives the workers joined below.
  Client() { MainThreadQueue::pending(); }
  ~Client() {
    join();
    if (file) std::fclose(file);
  }
  // Call this without holding the mutex: a worker may need it to finish. Clearing the list lets a
  // second call pass, as a thread can be joined only once.
  void join() {
    for (std::thread& t : workers) t.join();
    workers.clear();
  }

  std::mutex mutex;  // guards file and filePath, shared with the workers
  std::FILE* file = nullptr;
  std::string filePath;
  std::atomic<DependencyStatus> status{DependencyStatus::Checking};

  // Main thread only.
  std::vector<std::thread> workers;
  std::unordered_map<std::string, int> counts;
  bool reportedFailure = false;
  AnalyticsApp app;
};

Client& client() {
  static Client c;
  return c;
}

/// Opens the events file for appending unless it is open; the caller holds the mutex.
bool openLocked(Client& c, const std::string& path) {
  // A changed path closes the old file and opens the new one. After a failure both fields are
  // empty, so the next call tries again.
  if (c.file && c.filePath == path) return true;
  if (c.file) std::fclose(c.file);
  c.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
  c.filePath = c.file ? path : "";
  return c.file != nullptr;
}

std::string utcNow() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  // The date and time take 19 characters and this adds 5, so 5 ms gives ".005Z" and the text fits
  // with room to spare.
  std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
  return text;
}

}  // namespace

// During a repeated check status() keeps the previous result until the worker stores the new one.
void AnalyticsClient::checkAndFixDependencies(Completion onComplete) {
  Client& c = client();
  // Read on the main thread: the folder and the settings are not shared with workers.
  std::string path = DataFolder::file(kEventsFile);
  bool disabled = Settings::get("analytics") == "disabled";
  c.join();  // an earlier check has long ended; this only frees its thread
  c.workers.emplace_back([&c, path, disabled, onComplete = std::move(onComplete)] {
    DependencyStatus result = DependencyStatus::UnavailableDisabled;
    if (!disabled) {
      std::lock_guard lock(c.mutex);
      result = openLocked(c, path) ? DependencyStatus::Available : DependencyStatus::UnavailableMissing;
    }
    // Stored before the step is posted, so the result is already in status() when onComplete can
    // run.
    c.status = result;
    MainThreadQueue::post([onComplete, result] {
      if (onComplete) onComplete(result);
    });
  });
}

DependencyStatus AnalyticsClient::status() { return client().status; }

const char* AnalyticsClient::statusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Checking:
      return "Checking";
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
  }
  return "Unknown";
}

AnalyticsApp* AnalyticsClient::defaultApp() { return &client().app; }

void AnalyticsClient::logEvent(const std::string& name) {
  Client& c = client();
  // Counted before the write, so an event that cannot be stored still shows in eventCount.
  ++c.counts[name];
  Trace::event("analytics", {{"name", name}});
  nlohmann::json line = {{"time", utcNow()}, {"name", name}};
  // With the replace handler, invalid UTF-8 in a name becomes a replacement character instead of
  // making dump throw.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::string path = DataFolder::file(kEventsFile);
  bool written = false;
  {
    std::lock_guard lock(c.mutex);
    if (openLocked(c, path)) {
      // Flushed for each event, so a line already written does not wait in the process's buffer
      // and is not lost if the program crashes.
      written = std::fputs(text.c_str(), c.file) >= 0 && std::fflush(c.file) == 0;
    }
  }
  // One message until reset(), however many events fail.
  if (!written && !c.reportedFailure) {
    c.reportedFailure = true;
    Log::error("analytics", "cannot write events to " +
                                (path.empty() ? std::string("the data folder") : path) +
                                ": events are counted but not kept");
  }
}

int AnalyticsClient::eventCount(const std::string& name) {
  auto it = client().counts.find(name);
  return it == client().counts.end() ? 0 : it->second;
}

void AnalyticsClient::waitForChecks() { client().join(); }

void AnalyticsClient::reset() {
  Client& c = client();
  // Joined first, so no worker can reopen the file or overwrite the status after they are cleared
  // below.
  c.join();
  {
    std::lock_guard lock(c.mutex);
    if (c.file) std::fclose(c.file);
    c.file = nullptr;
    c.filePath.clear();
  }
  c.counts.clear();
  c.reportedFailure = false;
  c.status = DependencyStatus::Checking;
}

}  // namespace engine
