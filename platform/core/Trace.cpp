#include "platform/core/Trace.h"

#include <cstdio>

#include "platform/core/Time.h"

namespace engine {

namespace {
std::FILE* g_out = nullptr;
bool g_ownsFile = false;
}  // namespace

bool Trace::open(const std::string& target) {
  close();
  if (target.empty()) return true;
  if (target == "-") {
    g_out = stdout;
    return true;
  }
  g_out = std::fopen(target.c_str(), "w");
  g_ownsFile = g_out != nullptr;
  return g_out != nullptr;
}

void Trace::close() {
  if (g_ownsFile && g_out) std::fclose(g_out);
  g_out = nullptr;
  g_ownsFile = false;
}

bool Trace::enabled() { return g_out != nullptr; }

void Trace::event(const std::string& ev, nlohmann::json fields) {
  if (!g_out) return;
  // t, gt, f and ev lead every line; the event's own fields follow.
  nlohmann::ordered_json line = {
      {"t", Time::realtimeSinceStartup()}, {"gt", Time::time()}, {"f", Time::frameCount()}, {"ev", ev}};
  for (auto& [key, value] : fields.items()) line[key] = value;
  // Text from content or saved data may not be valid UTF-8: replace, never throw.
  std::fprintf(g_out, "%s\n", line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  std::fflush(g_out);
}

}  // namespace engine
