#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

/// The run's trace: one JSON object a line with t (real seconds), gt (game
/// seconds), f (frame) and ev, plus the event's own fields.
class Trace {
 public:
  /// Opens the trace: a file path, "-" for stdout, "" for none.
  static bool open(const std::string& target);
  static void close();
  static bool enabled();
  static void event(const std::string& ev, nlohmann::json fields = nlohmann::json::object());
};

}  // namespace engine
