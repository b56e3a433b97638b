/*
 * Checks how the log counts, keeps and thins out its lines. The history is shared by the whole
 * process, so the fixture empties it around each test. The tests write lines, then ask for counts
 * by substring and for the number of distinct lines kept; the last one also reads back what
 * reached a trace.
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
#include "platform/core/Trace.h"

using namespace engine;

class LogHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setQuiet(true);
    Log::clearHistory();
  }
  void TearDown() override {
    Log::clearHistory();
    Log::setQuiet(false);
  }
};

TEST_F(LogHistoryTest, RepeatedLineIsCountedAndKeptOnce) {
  for (int i = 0; i < 1000; ++i) Log::write("test", "every frame");
  Log::write("test", "once");
  EXPECT_EQ(Log::countContaining("every frame"), 1000);
  // Matches the tag in front of both messages: 1000 + 1 = 1001, though only two distinct lines are
  // kept.
  EXPECT_EQ(Log::countContaining("test: "), 1001);
  EXPECT_EQ(Log::historySize(), 2u);
}

TEST_F(LogHistoryTest, ManyDistinctLinesStayBoundedAndRecentOnesCount) {
  const int lines = static_cast<int>(Log::kHistoryLines) + 500;
  for (int i = 0; i < lines; ++i) Log::write("test", "line " + std::to_string(i) + ";");
  EXPECT_EQ(Log::historySize(), Log::kHistoryLines);
  EXPECT_EQ(Log::countContaining("line 0;"), 0);  // the oldest are forgotten
  EXPECT_EQ(Log::countContaining("line " + std::to_string(lines - 1) + ";"), 1);
}

TEST_F(LogHistoryTest, LinesFromWorkerThreadsAreAllCounted) {
  std::vector<std::thread> workers;
  workers.reserve(4);
  for (int t = 0; t < 4; ++t)
    workers.emplace_back([] {
      for (int i = 0; i < 500; ++i) Log::write("worker", "done");
    });
  // All workers must finish before the count, which is then 4 * 500 = 2000.
  for (std::thread& w : workers) w.join();
  EXPECT_EQ(Log::countContaining("worker: done"), 2000);
}

TEST_F(LogHistoryTest, LinesRepeatedInOneSectionGoQuietButAreAllCounted) {
  // A line logged on every physics step is shown a few times per scene, then only counted.
  std::string trace =
      (std::filesystem::temp_directory_path() / ("log-" + std::to_string(::getpid()))).string();
  ASSERT_TRUE(Trace::open(trace));
  for (int i = 0; i < 1000; ++i) Log::info("Firing");
  Log::info("Done");
  Log::write("scene", "odd");
  Log::endSection();
  Log::info("Firing");  // a new scene shows it again
  Log::endSection();    // nothing went quiet: nothing to tell
  Trace::close();
  std::vector<std::string> shown;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);)
    shown.push_back(nlohmann::json::parse(line).value("msg", ""));
  std::filesystem::remove(trace);
  std::vector<std::string> expected(Log::kShownPerSection, "Firing");
  // The literal 995 holds only while kShownPerSection is 5: 1000 - 5 lines went unshown.
  expected.insert(expected.end(), {"Done", "scene: odd", "log: \"Firing\" 995 more times", "Firing"});
  EXPECT_EQ(shown, expected);
  // 1000 lines in the first section and one in the second; a summary kept in the history would
  // contain "Firing" too and make it 1002.
  EXPECT_EQ(Log::countContaining("Firing"), 1001) << "the driver's logs query counts every line, no summary";
}
