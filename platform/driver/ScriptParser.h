#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/driver/Script.h"

namespace engine {

/// Turns a driver script's text into commands. The whole script is parsed
/// before anything runs; every malformed line is reported as "FILE:LINE: why".
/// Class, field and method names are checked against the class registry.
class ScriptParser {
 public:
  static std::optional<Script> parse(std::string_view source, const std::string& file,
                                     std::vector<std::string>& errors);
  static std::optional<Script> parseFile(const std::string& path, std::vector<std::string>& errors);

  /// One target token (`#Name[2]`, `tag:Fire`, `Class.field`, `@10,20` ...); "" error on success.
  static std::optional<Target> parseTarget(std::string_view token, std::string& error);
};

}  // namespace engine
