#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Math.h"

namespace engine {

/// Reads the plain value shapes of content files; each throws ContentError
/// saying what was expected and what was found.
class ValueReader {
 public:
  static int readInt(const nlohmann::json& v);
  static float readFloat(const nlohmann::json& v);
  static bool readBool(const nlohmann::json& v);
  static std::string readString(const nlohmann::json& v);
  /// [x, y]
  static Vec2 readVec2(const nlohmann::json& v);
  /// [x, y, z]; [x, y] takes z from missingZ.
  static Vec3 readVec3(const nlohmann::json& v, float missingZ = 0);
  /// Positions, sizes and scales beyond this are content faults: far off any screen, or larger than any.
  static constexpr float kMaxExtent = 100000;
  /// The value when each component is within kMaxExtent either way; v is what the file gave.
  static Vec2 bounded(Vec2 value, const nlohmann::json& v);
  static Vec3 bounded(Vec3 value, const nlohmann::json& v);
  /// "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a] with components 0..1.
  static Color readColor(const nlohmann::json& v);
  /// The value as short JSON text for messages.
  static std::string show(const nlohmann::json& v);
};

}  // namespace engine
