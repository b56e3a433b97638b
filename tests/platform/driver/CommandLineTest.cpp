/*
 * Checks how an argument list turns into LaunchOptions, or into no options and an exit code. Both
 * tests go through the local parse(), which adds the program name and swallows what the parser
 * prints. The code starts at -1, a value no case expects, so a match proves that the parser wrote
 * it.
 */
#include <gtest/gtest.h>

#include "platform/driver/CommandLine.h"

using namespace engine;

namespace {

std::optional<LaunchOptions> parse(std::vector<const char*> args, int& code) {
  // The parser gets a full argv, whose first entry is the program name; argc is taken after the
  // insert and counts it.
  args.insert(args.begin(), "rescue");
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  auto options = CommandLine::parse(static_cast<int>(args.size()), args.data(), code);
  ::testing::internal::GetCapturedStdout();
  ::testing::internal::GetCapturedStderr();
  return options;
}

}  // namespace

TEST(CommandLineTest, FlagsFillTheOptions) {
  int code = -1;
  auto o = parse({"--headless", "--content",        "c",       "--data-dir", "d",
                  "--scene",    "Level1",           "--trace", "-",          "--dt",
                  "0.02",       "--screenshot-dir", "s",       "--set",      "network=offline",
                  "--set",      "ads=nofill",       "--size",  "800x600",    "--stats",
                  "stats.json"},
                 code);
  ASSERT_TRUE(o);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->contentDir, "c");
  EXPECT_EQ(o->dataDir, "d");
  EXPECT_EQ(o->scene, "Level1");
  EXPECT_EQ(o->trace, "-");
  EXPECT_DOUBLE_EQ(o->dt, 0.02);
  EXPECT_EQ(o->screenshotDir, "s");
  // A repeated --set adds to the list in the order given and does not replace the earlier one.
  EXPECT_EQ(o->settings, (std::vector<std::string>{"network=offline", "ads=nofill"}));
  EXPECT_EQ(o->width, 800);
  EXPECT_EQ(o->height, 600);
  EXPECT_EQ(o->stats, "stats.json");

  auto defaults = parse({}, code);
  ASSERT_TRUE(defaults);
  EXPECT_FALSE(defaults->headless);
  EXPECT_DOUBLE_EQ(defaults->dt, 1.0 / 60.0);
  EXPECT_EQ(defaults->screenshotDir, "shots");
  EXPECT_EQ(defaults->width, 0);
}

TEST(CommandLineTest, BadArgumentsStopWithCodeTwoAndHelpWithZero) {
  // The step must lie strictly between 0 and 1, as both ends are refused; 0x600 has a zero width
  // and =lan has no key.
  const std::pair<std::vector<const char*>, int> cases[] = {
      {{"--help"}, 0},          {{"--bogus"}, 2},
      {{"--dt", "0"}, 2},       {{"--dt", "1"}, 2},
      {{"--dt", "fast"}, 2},    {{"--size", "800"}, 2},
      {{"--size", "0x600"}, 2}, {{"--set", "network"}, 2},
      {{"--set", "=lan"}, 2},   {{"--script", "/nonexistent/x.script"}, 2},
      {{"--scene"}, 2},
  };
  for (auto& [args, expected] : cases) {
    int code = -1;
    // Help also returns no options although its code is 0, so a caller has to test the options
    // before using them.
    EXPECT_FALSE(parse(args, code)) << args.front();
    EXPECT_EQ(code, expected) << args.front();
  }
}
