/*
 * Checks the log history that other tests query through countContaining: repeats are counted, old
 * lines are dropped, and writes from several threads are not lost. The history is static, so the
 * fixture empties it before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"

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
  // The text searched includes the "test: " prefix made from the first argument, so both lines
  // match: 1000 + 1. The history size below counts distinct lines, hence 2.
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
  for (std::thread& w : workers) w.join();
  EXPECT_EQ(Log::countContaining("worker: done"), 2000);
}
