#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/core/Trace.h"

namespace engine {

namespace {
bool g_quiet = false;

/// How often each distinct line was logged. A line repeated every frame costs one entry; past
/// Log::kHistoryLines distinct lines the oldest is forgotten, so a long run's memory stays bounded.
/// Locked: a worker thread may log too.
struct History {
  std::mutex mutex;
  std::unordered_map<std::string, int> counts;
  std::deque<std::string> order;

  void add(const std::string& line) {
    std::lock_guard lock(mutex);
    if (counts[line]++ > 0) return;
    order.push_back(line);
    if (order.size() > Log::kHistoryLines) {
      counts.erase(order.front());
      order.pop_front();
    }
  }
};

History& history() {
  static History h;
  return h;
}

/// How often each line was logged since the section (the scene) began. A line logged every physics step
/// would bury everything else: past its first Log::kShownPerSection times it is only counted, and the
/// section's end says how often. Locked like the history.
struct Section {
  std::mutex mutex;
  std::unordered_map<std::string, int> counts;
  std::vector<std::string> hidden;  // lines past their share, in the order they went quiet

  bool show(const std::string& line) {
    std::lock_guard lock(mutex);
    auto it = counts.find(line);
    if (it == counts.end()) {
      if (counts.size() < Log::kHistoryLines) counts.emplace(line, 1);
      return true;
    }
    if (++it->second == Log::kShownPerSection + 1) hidden.push_back(line);
    return it->second <= Log::kShownPerSection;
  }

  std::vector<std::string> end() {
    std::lock_guard lock(mutex);
    std::vector<std::string> summary;
    for (const std::string& line : hidden)
      summary.push_back("log: \"" + line + "\" " + std::to_string(counts[line] - Log::kShownPerSection) +
                        " more times");
    counts.clear();
    hidden.clear();
    return summary;
  }
};

Section& section() {
  static Section s;
  return s;
}

void print(const std::string& line, bool isError) {
  if (!g_quiet || isError) std::fprintf(stderr, "%s\n", line.c_str());
  Trace::event("log", {{"msg", line}});
}

void emit(const std::string& line, bool isError) {
  history().add(line);
  if (section().show(line)) print(line, isError);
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

void Log::endSection() {
  for (const std::string& line : section().end()) print(line, false);
}

int Log::countContaining(std::string_view text) {
  History& h = history();
  std::lock_guard lock(h.mutex);
  int n = 0;
  for (const auto& [line, count] : h.counts)
    if (line.find(text) != std::string::npos) n += count;
  return n;
}

void Log::clearHistory() {
  History& h = history();
  std::lock_guard lock(h.mutex);
  h.counts.clear();
  h.order.clear();
  section().end();  // a fresh start tells nothing of what came before
}

size_t Log::historySize() {
  History& h = history();
  std::lock_guard lock(h.mutex);
  return h.order.size();
}

namespace detail {
void assertFailed(const char* cond, std::string_view msg, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s: %.*s\n", file, line, cond, static_cast<int>(msg.size()),
               msg.data());
  std::abort();
}
}  // namespace detail

}  // namespace engine
