#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Log lines go to stderr and to the trace. Engine lines carry their subsystem
/// ("scene: no scene named X"); game lines are written as they stand. A line logged more than
/// kShownPerSection times in one section (a scene) is counted, not shown, past that.
class Log {
 public:
  static void info(std::string_view message);
  static void write(std::string_view subsystem, std::string_view message);
  static void error(std::string_view subsystem, std::string_view message);
  /// Silences stderr (tests); the trace still receives every line.
  static void setQuiet(bool quiet);
  /// Ends a section (the scene is left, the run ends): one line for each line that went quiet in it,
  /// saying how many times more it was logged. Those summaries are not in the history.
  static void endSection();
  static constexpr int kShownPerSection = 5;
  /// Lines logged so far in this run that contain text, for the driver's `logs` query (the
  /// history keeps a bounded number of distinct lines, each with its count).
  static int countContaining(std::string_view text);
  static void clearHistory();
  /// Distinct lines the history holds at most.
  static constexpr size_t kHistoryLines = 4096;
  static size_t historySize();
};

}  // namespace engine

#define RESCUE_ASSERT(cond, msg)                                                 \
  do {                                                                           \
    if (!(cond)) ::engine::detail::assertFailed(#cond, msg, __FILE__, __LINE__); \
  } while (0)

namespace engine::detail {
[[noreturn]] void assertFailed(const char* cond, std::string_view msg, const char* file, int line);
}
