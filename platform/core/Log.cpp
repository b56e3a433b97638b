#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/core/Trace.h"

namespace engine {

namespace {
bool g_quiet = false;
std::vector<std::string>& history() {
  static std::vector<std::string> lines;
  return lines;
}

void emit(const std::string& line, bool isError) {
  history().push_back(line);
  if (!g_quiet || isError) std::fprintf(stderr, "%s\n", line.c_str());
  Trace::event("log", {{"msg", line}});
}
}  // namespace

void Log::info(std::string_view message) { emit(std::string(message), false); }

void Log::write(std::string_view subsystem, std::string_view message) {
  emit(std::string(subsystem) + ": " + std::string(message), false);
}

void Log::error(std::string_view subsystem, std::string_view message) {
  emit(std::string(subsystem) + ": error: " + std::string(message), true);
}

void Log::setQuiet(bool quiet) { g_quiet = quiet; }

int Log::countContaining(std::string_view text) {
  int n = 0;
  for (const auto& line : history())
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

void Log::clearHistory() { history().clear(); }

namespace detail {
void assertFailed(const char* cond, std::string_view msg, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s: %.*s\n", file, line, cond, static_cast<int>(msg.size()),
               msg.data());
  std::abort();
}
}  // namespace detail

}  // namespace engine
