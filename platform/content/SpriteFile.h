#pragma once

#include <string>

namespace engine {

/// Checks a sprite's file when a scene that names it loads, so a broken picture is reported with
/// the scene and field instead of drawing as nothing later. The limits keep one picture from
/// stalling a frame: rasterising costs about its number of shapes times its size on screen.
class SpriteFile {
 public:
  static constexpr size_t kMaxBytes = size_t{64} * 1024;
  static constexpr int kMaxElements = 200;

  /// "" when the file at path can be drawn, else what is wrong with it.
  static std::string problem(const std::string& path);
};

}  // namespace engine
