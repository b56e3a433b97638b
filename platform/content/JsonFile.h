#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

/// Reads content files: JSON with // and /* */ comments. A key given twice in
/// one object is an error (the second would silently win otherwise), and so is
/// nesting deeper than kMaxDepth objects and lists. Every error names the label and the place.
class JsonFile {
 public:
  static constexpr size_t kMaxDepth = 100;

  /// Parses the file at path; throws ContentError starting with label ("scenes/Level1.json: ...").
  static nlohmann::json read(const std::string& path, const std::string& label);
  /// Parses text the same way (label names it in errors).
  static nlohmann::json parse(const std::string& text, const std::string& label);
};

}  // namespace engine
