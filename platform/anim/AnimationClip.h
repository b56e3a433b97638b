#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/tween/Ease.h"

namespace engine {

/// One animation of an animator, read from scene data: keyframed property
/// tracks on the animator's object and its descendants, and events at set
/// times. Pure data; the animator applies it.
class AnimationClip {
 public:
  enum class Property {
    LocalPosition,
    AnchoredPosition,
    RotationZ,
    LocalScale,
    Color,
    Alpha,
    Active,
    Sprite
  };

  struct Key {
    float time = 0;
    std::array<float, 4> value{};  // numbers, a colour, or 0/1 for the active flag
    std::string sprite;
    Ease ease = Ease::Linear;  // shapes the way toward the next key
  };

  /// A sampled value: the first `size` numbers of value are meaningful.
  struct Sample {
    std::array<float, 4> value{};
    const std::string* sprite = nullptr;
  };

  struct Track {
    std::string path;  // names below the animator's object separated by '/'; "" is the object itself
    Property property = Property::LocalPosition;
    int size = 1;       // numbers per value (2 or 3 for positions, 3 or 4 for colours)
    bool step = false;  // holds each key's value until the next key
    std::vector<Key> keys;

    Sample sample(float time) const;
  };

  struct Event {
    float time = 0;
    std::string method;
    std::optional<int> arg;
  };

  /// Reads a clip; on bad data returns nothing and error names the place and the fault.
  static std::optional<AnimationClip> parse(const std::string& name, const nlohmann::json& data,
                                            std::string& error);
  static const char* propertyName(Property property);

  const std::string& name() const { return m_name; }
  /// Seconds of one pass: the "length" given, else the latest key or event.
  float length() const { return m_length; }
  bool loop() const { return m_loop; }
  const std::vector<Track>& tracks() const { return m_tracks; }
  /// Ordered by time (stable for equal times).
  const std::vector<Event>& events() const { return m_events; }

 private:
  std::string m_name;
  float m_length = 0;
  bool m_loop = false;
  std::vector<Track> m_tracks;
  std::vector<Event> m_events;
};

}  // namespace engine
