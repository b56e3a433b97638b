/*
 * Turns argv into a LaunchOptions value with CLI11. Options are bound straight to its fields, so a
 * field's initial value is the default, and the check functions refuse bad text while parsing
 * runs. The size is the exception: it is collected as text and split into width and height only
 * after parsing has succeeded.
 */
#include "platform/driver/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <regex>

namespace engine {

namespace {

// CLI11 takes an empty result as accepted and other text as the error to show. "=5" is refused for
// its empty key, while "KEY=" passes with an empty value.
std::string checkAssignment(const std::string& text) {
  size_t eq = text.find('=');
  return eq == std::string::npos || eq == 0 ? "expected KEY=VALUE, got " + text : "";
}

/// Range lets NaN through (every comparison with it is false), and a frame of infinite time is no frame.
std::string checkFinite(const std::string& text) {
  double value = 0;
  if (!CLI::detail::lexical_cast(text, value)) return "expected a number, got " + text;
  return std::isfinite(value) ? "" : "expected a finite number, got " + text;
}

constexpr int kMaxSide = 8192;  // a larger screen would need gigabytes for its frame

std::string checkSize(const std::string& text) {
  // Two to nine digits a side, without a leading zero: nine digits fit an int, so the stoi calls
  // below cannot overflow. "9x100" fails here, "9000x100" only at the limit.
  static const std::regex pattern(R"(([1-9]\d{1,8})x([1-9]\d{1,8}))");
  std::smatch side;
  if (!std::regex_match(text, side, pattern)) return "expected WxH (for example 1920x1080), got " + text;
  if (std::stoi(side[1]) > kMaxSide || std::stoi(side[2]) > kMaxSide)
    return "each side is at most " + std::to_string(kMaxSide) + " pixels, got " + text;
  return "";
}

}  // namespace

std::optional<LaunchOptions> CommandLine::parse(int argc, const char* const* argv, int& exitCode) {
  LaunchOptions o;
  std::string size;
  CLI::App app{"A fire-fighter rescue game for children.", "rescue"};
  app.add_flag("--headless", o.headless, "Run without a window: fixed frame time, off-screen, silent");
  app.add_option(
      "--content", o.contentDir,
      "Content folder (default: the installed one, else content/ of the source tree or beside the binary)");
  app.add_option("--data-dir", o.dataDir,
                 "Folder for saved progress and analytics (default: the user's data folder)");
  app.add_option("--cache-dir", o.cacheDir,
                 "Folder for rasterised sprites kept between runs (default: the user's cache folder with a "
                 "window, none headless)");
  app.add_option("--scene", o.scene, "Scene to start in (default: build index 0)");
  app.add_option("--script", o.script, "Driver script to play")->check(CLI::ExistingFile);
  app.add_option("--trace", o.trace, "Write the trace to FILE, or - for standard output");
  app.add_option("--stats", o.stats,
                 "Write first-frame time, p50/p95/max frame times and scene switch times to FILE (JSON)");
  app.add_option("--dt", o.dt, "Headless frame time in seconds")
      ->check(checkFinite)
      ->check(CLI::Range(0.0001, 1.0 / 3.0));
  app.add_option("--screenshot-dir", o.screenshotDir, "Folder for the script's screenshots");
  app.add_option("--set", o.settings, "Run setting KEY=VALUE (repeatable)")->check(checkAssignment);
  app.add_option("--size", size, "Screen size in pixels, WxH, each side at most 8192")->check(checkSize);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // exit prints the help or the error and returns 0 for help; CLI11's various error codes all
    // become 2.
    exitCode = app.exit(e) == 0 ? 0 : 2;
    return std::nullopt;
  }
  if (!size.empty()) {
    // checkSize has accepted the text, so the x is there: "1920x1080" splits at 4 into 1920 and
    // 1080.
    size_t x = size.find('x');
    o.width = std::stoi(size.substr(0, x));
    o.height = std::stoi(size.substr(x + 1));
  }
  exitCode = 0;
  return o;
}

}  // namespace engine
