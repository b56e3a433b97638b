#pragma once

#include <sstream>
#include <string>

/// The ads' log-line writer; writes nothing while `AdsManager::Logs` is set.
class Logging {
 public:
  static void Log(const std::string& message);
  /// Any value that streams as text.
  template <class V>
  static void Log(const V& message) {
    std::ostringstream text;
    text << message;
    Log(text.str());
  }
};
