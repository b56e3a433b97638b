#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// What the command line asks of a run.
struct LaunchOptions {
  bool headless = false;
  std::string contentDir;  // "" : the default content folder
  std::string dataDir;     // "" : the user's data folder
  std::string cacheDir;    // "" : the user's cache folder with a window, none headless
  std::string scene;       // "" : build index 0
  std::string script;
  std::string trace;  // a file, "-" for stdout, "" for none
  std::string stats;  // frame-time report file, "" for none
  double dt = 1.0 / 60.0;
  std::string screenshotDir = "shots";
  std::vector<std::string> settings;  // KEY=VALUE
  int width = 0, height = 0;          // 0: the default size
};

/// rescue [--headless] [--content DIR] [--data-dir DIR] [--cache-dir DIR] [--scene NAME] [--script FILE]
///        [--trace FILE|-] [--dt S] [--screenshot-dir DIR] [--set KEY=VALUE]... [--size WxH]
///        [--stats FILE]
class CommandLine {
 public:
  /// The options, or nullopt with the exit code (0 after --help, 2 for a bad argument) when the run should
  /// stop.
  static std::optional<LaunchOptions> parse(int argc, const char* const* argv, int& exitCode);
};

}  // namespace engine
