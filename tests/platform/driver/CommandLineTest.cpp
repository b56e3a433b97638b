/*
 * Checks how command-line arguments become launch options or an exit code. Each test passes its
 * flags through a helper that builds the argument array, silences the output and returns the
 * options, if there are any. The code is 0 for accepted arguments and for help, and 2 for bad
 * ones, so help is told apart by its missing options.
 */
#include <gtest/gtest.h>

#include "platform/driver/CommandLine.h"

using namespace engine;

namespace {

std::optional<LaunchOptions> parse(std::vector<const char*> args, int& code, std::string* errors = nullptr) {
  // Takes the place of argv[0], the program name, so the flags begin at index 1.
  args.insert(args.begin(), "rescue");
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  auto options = CommandLine::parse(static_cast<int>(args.size()), args.data(), code);
  ::testing::internal::GetCapturedStdout();
  std::string stderrText = ::testing::internal::GetCapturedStderr();
  if (errors) *errors = stderrText;
  return options;
}

}  // namespace

TEST(CommandLineTest, FlagsFillTheOptions) {
  // Neither 0 nor 2, so the check fails unless parse() sets the code itself.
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
  EXPECT_EQ(o->settings, (std::vector<std::string>{"network=offline", "ads=nofill"}));
  EXPECT_EQ(o->width, 800);
  EXPECT_EQ(o->height, 600);
  EXPECT_EQ(o->stats, "stats.json");

  auto defaults = parse({}, code);
  ASSERT_TRUE(defaults);
  EXPECT_FALSE(defaults->headless);
  EXPECT_DOUBLE_EQ(defaults->dt, 1.0 / 60.0);
  EXPECT_EQ(defaults->screenshotDir, "shots");
  // --size refuses a zero side, as in 0x600, so a width of 0 can only mean that the flag was left
  // out.
  EXPECT_EQ(defaults->width, 0);
}

TEST(CommandLineTest, BadArgumentsStopWithCodeTwoAndHelpWithZero) {
  // The bounds of --dt are themselves refused, as 0 and 1 show. NaN needs its own cases because
  // every ordered comparison with it is false, so a plain range test can miss it.
  const std::pair<std::vector<const char*>, int> cases[] = {
      {{"--help"}, 0},          {{"--bogus"}, 2},
      {{"--dt", "0"}, 2},       {{"--dt", "1"}, 2},
      {{"--dt", "fast"}, 2},    {{"--size", "800"}, 2},
      {{"--size", "0x600"}, 2}, {{"--set", "network"}, 2},
      {{"--set", "=lan"}, 2},   {{"--script", "/nonexistent/x.script"}, 2},
      {{"--scene"}, 2},         {{"--dt", "nan"}, 2},
      {{"--dt", "inf"}, 2},     {{"--dt", "-infinity"}, 2},
      {{"--dt", "NaN"}, 2},
  };
  for (auto& [args, expected] : cases) {
    int code = -1;
    EXPECT_FALSE(parse(args, code)) << args.front();
    EXPECT_EQ(code, expected) << args.front();
  }
}

TEST(CommandLineTest, ScreenSidesAreBoundedWithAClearError) {
  // The limit is inclusive and applies to each side: 8192 passes, 8193 fails as width or height.
  // 9999999999 does not fit a 32-bit int and must be refused, not wrapped to a smaller number.
  const std::pair<const char*, bool> cases[] = {
      {"8192x8192", true},    {"10x10", true},         {"8193x600", false},      {"800x8193", false},
      {"99999x99999", false}, {"123456789x10", false}, {"9999999999x10", false},
  };
  for (auto& [size, accepted] : cases) {
    SCOPED_TRACE(size);
    int code = -1;
    std::string errors;
    auto o = parse({"--size", size}, code, &errors);
    EXPECT_EQ(o.has_value(), accepted);
    EXPECT_EQ(code, accepted ? 0 : 2);
    if (!accepted) {
      EXPECT_NE(errors.find("--size"), std::string::npos) << errors;
    }
  }
  int code = -1;
  std::string errors;
  // The loop has already checked this size's result, so only the message matters here: it must
  // state the limit as well as the flag.
  parse({"--size", "99999x99999"}, code, &errors);
  EXPECT_NE(errors.find("at most 8192"), std::string::npos) << errors;
}
