/*
 * Keeps the run settings as text in one process-wide map; numbers are parsed again on each read.
 */
#include "platform/core/Settings.h"

#include <cstdlib>

namespace engine {

namespace {
std::map<std::string, std::string>& values() {
  static std::map<std::string, std::string> v;
  return v;
}
}  // namespace

void Settings::set(const std::string& key, const std::string& value) { values()[key] = value; }

std::string Settings::get(const std::string& key, const std::string& fallback) {
  auto it = values().find(key);
  return it == values().end() ? fallback : it->second;
}

double Settings::getNumber(const std::string& key, double fallback) {
  auto it = values().find(key);
  if (it == values().end()) return fallback;
  char* end = nullptr;
  // The whole text must be a number: "0.5" gives 0.5, while "" and "0.5s" give the fallback.
  double v = std::strtod(it->second.c_str(), &end);
  return end && *end == '\0' && end != it->second.c_str() ? v : fallback;
}

bool Settings::parseAssignment(const std::string& assignment) {
  // Only the first '=' splits, so "a=b=c" sets key "a" to "b=c", and "a=" stores an empty value.
  size_t eq = assignment.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  set(assignment.substr(0, eq), assignment.substr(eq + 1));
  return true;
}

void Settings::reset() { values().clear(); }

const std::map<std::string, std::string>& Settings::all() { return values(); }

}  // namespace engine
