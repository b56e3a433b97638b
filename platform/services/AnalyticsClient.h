#pragma once

#include <functional>
#include <string>

namespace engine {

enum class DependencyStatus { Checking, Available, UnavailableMissing, UnavailableDisabled };

/// The analytics client's app handle.
struct AnalyticsApp {
  std::string name = "[DEFAULT]";
};

/// Our analytics client: named events without parameters, appended as JSON
/// lines {"time", "name"} to analytics.jsonl in the data folder and traced as
/// `analytics` {name}. Events are recorded whether or not a dependency check
/// has run or succeeded.
///
/// Threads: the dependency check runs on a worker thread, which writes only
/// the status and the events file handle (under the client's mutex); its
/// completion step is posted to the MainThreadQueue and so runs on the main
/// thread in the next frame. Everything else is main-thread only.
class AnalyticsClient {
 public:
  using Completion = std::function<void(DependencyStatus)>;

  /// Checks that events can be recorded (the data folder's events file opens
  /// for appending; the run setting analytics=disabled makes it fail).
  static void checkAndFixDependencies(Completion onComplete);
  /// The last check's result; Checking until one has ended. Any thread.
  static DependencyStatus status();
  static const char* statusName(DependencyStatus status);
  static AnalyticsApp* defaultApp();

  static void logEvent(const std::string& name);
  /// Events of that name recorded in this run.
  static int eventCount(const std::string& name);

  /// Waits until every started check has ended (tests, shutdown).
  static void waitForChecks();
  /// Waits for the checks, closes the file and forgets the counts and status.
  static void reset();
};

}  // namespace engine
