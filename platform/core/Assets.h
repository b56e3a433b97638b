#pragma once

#include <string>

namespace engine {

/// A picture by name: content/sprites/NAME.svg (or .png). Empty: no picture.
struct Sprite {
  std::string name;
  bool empty() const { return name.empty(); }
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

/// A sound by name: a recipe content/sounds/NAME.json. Empty: no clip.
struct AudioClip {
  std::string name;
  bool empty() const { return name.empty(); }
  friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

}  // namespace engine
