#pragma once

#include <string>

namespace engine {

/// The one rule for addresses the game may hand to the system browser, used
/// when the configuration is read and again when a link is tapped.
class WebAddress {
 public:
  static constexpr size_t kMaxLength = 2000;

  /// "" for an http:// or https:// address (scheme in any case) with a host,
  /// printable ASCII only, no backslash, no user part before '@', at most
  /// kMaxLength characters; else what is wrong with it.
  static std::string problem(const std::string& url);
};

}  // namespace engine
