/*
 * Checks that analytics events are recorded, one JSON line each, whatever the dependency check
 * running beside them finds. The check works on another thread, but its callback is queued and
 * runs only when the main thread drains the queue, through Engine::frame or directly. The client,
 * queue, settings and data folder are shared static state, so the fixture resets them around each
 * test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/engine/Engine.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/storage/DataFolder.h"

using namespace engine;
namespace fs = std::filesystem;

class AnalyticsClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("analytics-test-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, as old lines would spoil
    // the counts.
    fs::remove_all(dir);
    DataFolder::setOverride(dir.string());
    AnalyticsClient::reset();
    MainThreadQueue::clear();
    Settings::reset();
    Log::setQuiet(true);
    Log::clearHistory();
    Time::reset();
  }
  void TearDown() override {
    AnalyticsClient::reset();
    MainThreadQueue::clear();
    Settings::reset();
    DataFolder::reset();
    fs::remove_all(dir);
  }
  std::vector<nlohmann::json> lines() {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir / "analytics.jsonl");
    // A torn or interleaved line makes parse throw and so fails the test. A missing file gives an
    // empty list.
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  fs::path dir;
};

TEST_F(AnalyticsClientTest, EveryEventIsOneLineWhileChecksCompleteOnAWorker) {
  Engine engine;
  const std::vector<std::string> names = {"AdmobInitializing", "Admob_iAd_NoInventery_H_Ecpm",
                                          "AdmobInitialized"};
  const int rounds = 40, perRound = 25;
  std::vector<DependencyStatus> completed;
  bool allOnMain = true;
  const auto mainThread = std::this_thread::get_id();
  for (int r = 0; r < rounds; ++r) {
    AnalyticsClient::checkAndFixDependencies([&](DependencyStatus s) {
      completed.push_back(s);
      allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
    });
    for (int i = 0; i < perRound; ++i) AnalyticsClient::logEvent(names[i % names.size()]);
  }
  AnalyticsClient::waitForChecks();
  EXPECT_EQ(AnalyticsClient::status(), DependencyStatus::Available) << "the worker wrote the status";
  // waitForChecks waits for the workers without running callbacks; the frame below delivers all
  // 40.
  EXPECT_TRUE(completed.empty()) << "completions wait for the main thread";
  engine.frame(0.02f);
  EXPECT_EQ(completed, std::vector<DependencyStatus>(rounds, DependencyStatus::Available));
  EXPECT_TRUE(allOnMain);

  auto recorded = lines();
  ASSERT_EQ(recorded.size(), static_cast<size_t>(rounds * perRound));
  for (size_t i = 0; i < recorded.size(); ++i) {
    EXPECT_EQ(recorded[i]["name"], names[i % perRound % names.size()]) << "line " << i;
    ASSERT_TRUE(recorded[i]["time"].is_string());
    EXPECT_EQ(recorded[i]["time"].get<std::string>().back(), 'Z');
  }
  // The first name falls on i = 0, 3, ... 24, which is 9 times a round and 360 in all.
  EXPECT_EQ(AnalyticsClient::eventCount("AdmobInitializing"), rounds * 9);
  EXPECT_EQ(AnalyticsClient::eventCount("NeverSent"), 0);
}

TEST_F(AnalyticsClientTest, FailedChecksStillRecordEvents) {
  struct Case {
    const char* name;
    void (*prepare)(const fs::path& dir);
    DependencyStatus status;
    size_t linesKept;
  } cases[] = {
      {"disabled", [](const fs::path&) { Settings::set("analytics", "disabled"); },
       DependencyStatus::UnavailableDisabled, 2},
      {"no data folder",
       [](const fs::path& dir) {
         fs::create_directories(dir.parent_path());
         // A plain file takes the folder's path, so nothing can be created beneath it and writing
         // the events must fail.
         std::ofstream(dir) << "a file where the folder should be";
         DataFolder::setOverride(dir.string());
       },
       DependencyStatus::UnavailableMissing, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh state, or the counts and log history of the first would leak into the
    // second.
    SetUp();
    // Lies beside the data folder, not in it, so tracing still works when the folder cannot exist.
    // TearDown does not remove it, hence the removal below.
    std::string traceFile = dir.string() + ".trace";
    Trace::open(traceFile);
    c.prepare(dir);
    // No case expects Checking, so a callback that does not run is noticed.
    DependencyStatus heard = DependencyStatus::Checking;
    AnalyticsClient::checkAndFixDependencies([&](DependencyStatus s) { heard = s; });
    AnalyticsClient::logEvent("Admob_MB_NoInventory_L_Ecpm");
    AnalyticsClient::waitForChecks();
    MainThreadQueue::drain();
    // The first event may meet a check still under way; this one comes after the result is known.
    // Both must count.
    AnalyticsClient::logEvent("Admob_MB_NoInventory_L_Ecpm");
    Trace::close();
    EXPECT_EQ(heard, c.status);
    EXPECT_EQ(AnalyticsClient::status(), c.status);
    EXPECT_EQ(AnalyticsClient::eventCount("Admob_MB_NoInventory_L_Ecpm"), 2);
    if (fs::is_directory(dir)) {
      EXPECT_EQ(lines().size(), c.linesKept);
    }
    // Two failed writes give one error line, so a broken folder does not flood the log.
    EXPECT_EQ(Log::countContaining("analytics: error: cannot write events"), c.linesKept ? 0 : 1);
    // Each matching line adds 1, showing that events reach the trace even when the data folder
    // takes none.
    int tracedEvents = 0;
    std::ifstream in(traceFile);
    for (std::string line; std::getline(in, line);)
      tracedEvents += nlohmann::json::parse(line)["ev"] == "analytics";
    EXPECT_EQ(tracedEvents, 2);
    fs::remove(traceFile);
    TearDown();
  }
}
