#pragma once

#include <map>
#include <string>

namespace engine {

/// Run settings given with --set KEY=VALUE or the driver's `set` command
/// (network, consent, ads fill, ad latency ...). Unknown keys are kept.
class Settings {
 public:
  static void set(const std::string& key, const std::string& value);
  /// The value, or fallback when the key was never set.
  static std::string get(const std::string& key, const std::string& fallback = "");
  static double getNumber(const std::string& key, double fallback);
  /// Parses "KEY=VALUE"; false when there is no '=' or the key is empty.
  static bool parseAssignment(const std::string& assignment);
  static void reset();
  static const std::map<std::string, std::string>& all();
};

}  // namespace engine
