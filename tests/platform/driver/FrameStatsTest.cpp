/*
 * Feeds FrameStats made-up frame times and checks the JSON report it builds from them. play() lays
 * the frames on an artificial clock, so the figures do not depend on the speed of the machine. The
 * report keeps three kinds of frame apart: the first one, the steady ones and those around a scene
 * switch.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/driver/FrameStats.h"

using namespace engine;
using Clock = FrameStats::Clock;

namespace {

/// Feeds frames of the given milliseconds of work, one after another, each with its scene.
nlohmann::json play(const std::vector<std::pair<double, std::string>>& frames, double startupMs) {
  // The clock's epoch serves as the launch moment, and startupMs is the time between it and the
  // first frame's begin.
  Clock::time_point start{};
  FrameStats stats(start);
  auto at = start + std::chrono::microseconds(static_cast<long>(startupMs * 1000));
  for (const auto& [ms, scene] : frames) {
    auto end = at + std::chrono::microseconds(static_cast<long>(ms * 1000));
    stats.frameDone(at, end, scene);
    at = end + std::chrono::milliseconds(2);  // the frame cap's wait is not work
  }
  return nlohmann::json::parse(stats.report());
}

}  // namespace

TEST(FrameStatsTest, FirstFrameSteadyFramesAndSwitchesAreReportedApart) {
  nlohmann::json r = play({{10, "Menu"},
                           {4, "Menu"},
                           {6, "Menu"},
                           {40, "Menu"},
                           {30, "Loading"},  // the frame that loads the next scene
                           {20, "Loading"},  // and the new scene's first frame
                           {5, "Loading"}},
                          100);
  // Startup counts towards the first frame: 100 + 10 = 110.
  EXPECT_DOUBLE_EQ(r["first_frame_ms"], 110);
  // Steady frames are 4, 6, 40 and 5 ms. Sorted they are 4, 5, 6, 40, and the median is the
  // second, 5.
  EXPECT_EQ(r["frames"], 4);
  EXPECT_DOUBLE_EQ(r["frame_ms"]["p50"], 5);
  EXPECT_DOUBLE_EQ(r["frame_ms"]["max"], 40);
  EXPECT_EQ(r["frames_over_33ms"], 1);
  // Frame numbers count from 1 and include the first frame, so the 40 ms one is number 4.
  EXPECT_EQ(r["slow_frames"], nlohmann::json::parse(R"([{"scene": "Menu", "frame": 4, "ms": 40.0}])"));
  ASSERT_EQ(r["scene_switches"].size(), 1u);
  EXPECT_EQ(r["scene_switches"][0]["to"], "Loading");
  // Both frames of the switch are added, 30 + 20 = 50, without the 2 ms wait between them.
  EXPECT_DOUBLE_EQ(r["scene_switches"][0]["ms"], 50);
}

TEST(FrameStatsTest, ARunOfOneFrameHasNoSteadyFrames) {
  nlohmann::json r = play({{12, "Menu"}}, 0);
  EXPECT_DOUBLE_EQ(r["first_frame_ms"], 12);
  EXPECT_EQ(r["frames"], 0);
  EXPECT_DOUBLE_EQ(r["frame_ms"]["max"], 0);
}

TEST(FrameStatsTest, PercentileIsTheNearestRank) {
  struct Case {
    std::vector<double> values;
    double q, expected;
  };
  // The rank is q times the count, rounded up: 0.95 * 4 = 3.8 picks the 4th value. A q of 0 still
  // picks the smallest, and an empty list gives 0.
  const Case cases[] = {{{}, 0.5, 0},           {{7}, 0.95, 7},          {{3, 1, 2}, 0.5, 2},
                        {{1, 2, 3, 4}, 0.5, 2}, {{1, 2, 3, 4}, 0.95, 4}, {{5, 1}, 0, 1}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(FrameStats::percentile(c.values, c.q), c.expected);
}

TEST(FrameStatsTest, AnUnwritableFileIsReported) {
  FrameStats stats(Clock::now());
  EXPECT_FALSE(stats.write("/nonexistent-folder/stats.json"));
}
