/*
 * Turns JSON into an animation clip and samples its tracks over time. parse() reads tracks and
 * events through small readers that throw a Fault on the first bad value; each level adds its
 * position to the message, and parse() turns the result into an error text. The readers enforce
 * what Track::sample() relies on: at least one key, key times that never go back, and one channel
 * count per track.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Math.h"

namespace engine {

namespace {

using json = nlohmann::json;

struct PropertyName {
  AnimationClip::Property property;
  const char* name;
};

// The one table for both directions: readTrack() looks up names in it and propertyName() looks up
// properties. A property without a row cannot be used in a clip.
constexpr PropertyName kProperties[] = {
    {AnimationClip::Property::LocalPosition, "localPosition"},
    {AnimationClip::Property::AnchoredPosition, "anchoredPosition"},
    {AnimationClip::Property::RotationZ, "rotationZ"},
    {AnimationClip::Property::LocalScale, "localScale"},
    {AnimationClip::Property::Color, "color"},
    {AnimationClip::Property::Alpha, "alpha"},
    {AnimationClip::Property::Active, "active"},
    {AnimationClip::Property::Sprite, "sprite"},
};

std::string knownProperties() {
  std::string out;
  for (auto& p : kProperties) out += (out.empty() ? "" : ", ") + std::string(p.name);
  return out;
}

/// Fails a parse step with a message; the callers prefix where it happened.
struct Fault {
  std::string message;
};

// Rejecting unknown keys makes a misspelt optional key, such as "interpolaton", an error instead
// of a silently used default.
void checkKeys(const json& object, std::initializer_list<const char*> allowed) {
  for (auto& item : object.items()) {
    const std::string& key = item.key();  // a named variable: clang 14 captures no structured binding
    if (std::find_if(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }) ==
        allowed.end())
      throw Fault{"unknown key '" + key + "'"};
  }
}

float number(const json& value, const char* what) {
  if (!value.is_number()) throw Fault{std::string(what) + " must be a number, not " + value.dump()};
  double d = value.get<double>();
  // Written as a negated comparison so that NaN fails too. The limit matters because converting a
  // double beyond float's range is undefined.
  if (!(std::fabs(d) <= FLT_MAX)) throw Fault{std::string(what) + " must be a number of at most 3.4e38"};
  return static_cast<float>(d);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// "#rrggbb" or "#rrggbbaa"; returns the number of channels read.
int parseHexColor(const std::string& text, std::array<float, 4>& out) {
  if (text.size() != 7 && text.size() != 9) return 0;
  if (text[0] != '#') return 0;
  // "#ff8000" has 7 characters, so (7 - 1) / 2 = 3 channels; the second reads "80", which is 128 /
  // 255, about 0.502.
  int channels = static_cast<int>(text.size() - 1) / 2;
  for (int i = 0; i < channels; ++i) {
    int hi = hexDigit(text[1 + 2 * i]), lo = hexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return 0;
    out[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return channels;
}

/// Reads an array of between minSize and maxSize numbers; returns how many.
int readNumbers(const json& value, int minSize, int maxSize, std::array<float, 4>& out, const char* shape) {
  // maxSize must not exceed 4, the size of out, because the loop below writes one slot per entry.
  if (!value.is_array() || static_cast<int>(value.size()) < minSize ||
      static_cast<int>(value.size()) > maxSize)
    throw Fault{std::string("value must be ") + shape + ", not " + value.dump()};
  for (size_t i = 0; i < value.size(); ++i) out[i] = number(value[i], "each value entry");
  return static_cast<int>(value.size());
}

/// Reads one key's value for a property into key; returns the number of channels.
int readValue(AnimationClip::Property property, const json& value, AnimationClip::Key& key) {
  using P = AnimationClip::Property;
  switch (property) {
    case P::LocalPosition:
      return readNumbers(value, 2, 3, key.value, "[x, y] or [x, y, z]");
    case P::AnchoredPosition:
      return readNumbers(value, 2, 2, key.value, "[x, y]");
    case P::LocalScale:
      // A single number scales x and y alike and counts as two channels, so it can be mixed with
      // [x, y] keys but not with [x, y, z] keys in one track.
      if (value.is_number()) {
        key.value[0] = key.value[1] = number(value, "value");
        return 2;
      }
      return readNumbers(value, 2, 3, key.value, "a number, [x, y] or [x, y, z]");
    case P::RotationZ:
    case P::Alpha:
      key.value[0] = number(value, "value");
      return 1;
    case P::Color:
      if (value.is_string()) {
        // A hex colour gives three or four channels, so "#rrggbb" fits beside [r, g, b] keys but
        // not beside [r, g, b, a] keys.
        int n = parseHexColor(value.get<std::string>(), key.value);
        if (!n) throw Fault{"colour must be \"#rrggbb\" or \"#rrggbbaa\", not " + value.dump()};
        return n;
      }
      return readNumbers(value, 3, 4, key.value, "[r, g, b], [r, g, b, a] (0 to 1) or \"#rrggbb\"");
    case P::Active:
      if (!value.is_boolean()) throw Fault{"value must be true or false, not " + value.dump()};
      key.value[0] = value.get<bool>() ? 1.0f : 0.0f;
      return 1;
    case P::Sprite:
      if (!value.is_string()) throw Fault{"value must be a sprite name, not " + value.dump()};
      key.sprite = value.get<std::string>();
      return 1;
  }
  return 0;
}

Ease readEase(const json& value) {
  const EnumInfo* eases = ClassRegistry::get().findEnum(typeid(Ease));
  // If Ease is not registered as an enum, eases is null and every name is refused as unknown.
  std::optional<int> ease =
      value.is_string() && eases ? eases->parse(value.get<std::string>()) : std::nullopt;
  if (!ease) throw Fault{"unknown ease " + value.dump()};
  return static_cast<Ease>(*ease);
}

AnimationClip::Key readKey(const json& data, const AnimationClip::Track& track, Ease trackEase, int& size) {
  AnimationClip::Key key;
  // The track's ease is the default; only the object form of a key can replace it. sample()
  // applies it to the stretch that starts at this key, so on the last key it has no effect.
  key.ease = trackEase;
  const json* value = nullptr;
  if (data.is_array() && data.size() == 2) {
    key.time = number(data[0], "key time");
    value = &data[1];
  } else if (data.is_object()) {
    checkKeys(data, {"t", "v", "ease"});
    if (!data.contains("t") || !data.contains("v")) throw Fault{"a key needs \"t\" and \"v\""};
    key.time = number(data["t"], "key time");
    value = &data["v"];
    if (data.contains("ease")) key.ease = readEase(data["ease"]);
  } else {
    throw Fault{"a key is {\"t\": seconds, \"v\": value} or [seconds, value], not " + data.dump()};
  }
  if (key.time < 0) throw Fault{"key time must not be negative"};
  int n = readValue(track.property, *value, key);
  // size is 0 until the first key sets it; after that every key must match. With 1.5 and then [1,
  // 2, 3] as scales, the second fails with 3 numbers against 2.
  if (size && n != size)
    throw Fault{"value has " + std::to_string(n) + " numbers where earlier keys have " +
                std::to_string(size)};
  size = n;
  return key;
}

AnimationClip::Track readTrack(const json& data) {
  if (!data.is_object()) throw Fault{"a track must be an object"};
  checkKeys(data, {"path", "property", "interpolation", "ease", "keys"});
  AnimationClip::Track track;
  if (data.contains("path")) {
    if (!data["path"].is_string()) throw Fault{"path must be a string"};
    track.path = data["path"].get<std::string>();
    // An empty path is allowed; otherwise an empty name at the start, the end or between two
    // slashes is refused.
    if (!track.path.empty() &&
        (track.path.front() == '/' || track.path.back() == '/' || track.path.find("//") != std::string::npos))
      throw Fault{"bad path '" + track.path + "' (names separated by single '/')"};
  }
  if (!data.contains("property") || !data["property"].is_string())
    throw Fault{"a track needs a \"property\" name"};
  std::string property = data["property"].get<std::string>();
  auto found = std::find_if(std::begin(kProperties), std::end(kProperties),
                            [&](const PropertyName& p) { return property == p.name; });
  if (found == std::end(kProperties))
    throw Fault{"unknown property '" + property + "' (known: " + knownProperties() + ")"};
  track.property = found->property;

  // The type is checked first because value() below throws the JSON library's own exception on a
  // non-string, which parse() does not catch.
  if (data.contains("interpolation") && !data["interpolation"].is_string())
    throw Fault{"interpolation must be \"linear\" or \"step\""};
  std::string interpolation = data.value("interpolation", "linear");
  if (interpolation != "linear" && interpolation != "step")
    throw Fault{"interpolation must be \"linear\" or \"step\", not '" + interpolation + "'"};
  bool discrete =
      track.property == AnimationClip::Property::Active || track.property == AnimationClip::Property::Sprite;
  // On/off states and sprites have nothing in between, so these tracks step even when the data
  // says "linear".
  track.step = interpolation == "step" || discrete;
  Ease ease = data.contains("ease") ? readEase(data["ease"]) : Ease::Linear;

  // An empty list must fail here: parse() calls keys.back() and sample() reads the first key
  // without checking.
  if (!data.contains("keys") || !data["keys"].is_array() || data["keys"].empty())
    throw Fault{"a track needs a non-empty \"keys\" list"};
  int size = 0;
  const json& keys = data["keys"];
  for (size_t i = 0; i < keys.size(); ++i) {
    try {
      track.keys.push_back(readKey(keys[i], track, ease, size));
    } catch (const Fault& f) {
      throw Fault{"keys[" + std::to_string(i) + "]: " + f.message};
    }
    // Equal times are allowed and make a sudden jump; only going back is refused, since sample()
    // does a binary search by time.
    if (i > 0 && track.keys[i].time < track.keys[i - 1].time)
      throw Fault{"keys[" + std::to_string(i) + "]: time " + json(track.keys[i].time).dump() +
                  " is before the previous key's " + json(track.keys[i - 1].time).dump()};
  }
  track.size = size;
  return track;
}

AnimationClip::Event readEvent(const json& data) {
  if (!data.is_object()) throw Fault{"an event must be an object"};
  checkKeys(data, {"time", "method", "arg"});
  AnimationClip::Event event;
  if (!data.contains("time")) throw Fault{"an event needs a \"time\""};
  event.time = number(data["time"], "event time");
  if (event.time < 0) throw Fault{"event time must not be negative"};
  if (!data.contains("method") || !data["method"].is_string() || data["method"].get<std::string>().empty())
    throw Fault{"an event needs a \"method\" name"};
  event.method = data["method"].get<std::string>();
  if (data.contains("arg")) {
    if (!data["arg"].is_number_integer()) throw Fault{"event arg must be an integer"};
    event.arg = data["arg"].get<int>();
  }
  return event;
}

// A missing list gives an empty one, so a clip may have only tracks, only events or neither.
template <class T, class Read>
std::vector<T> readList(const json& data, const char* key, Read read) {
  std::vector<T> out;
  if (!data.contains(key)) return out;
  if (!data[key].is_array()) throw Fault{std::string(key) + " must be a list"};
  const json& list = data[key];
  for (size_t i = 0; i < list.size(); ++i) {
    try {
      out.push_back(read(list[i]));
    } catch (const Fault& f) {
      throw Fault{std::string(key) + "[" + std::to_string(i) + "]: " + f.message};
    }
  }
  return out;
}

}  // namespace

const char* AnimationClip::propertyName(Property property) {
  for (auto& p : kProperties)
    if (p.property == property) return p.name;
  return "?";
}

// error is written only on failure. Only a Fault is caught here, so the readers must check a
// value's type before converting it.
std::optional<AnimationClip> AnimationClip::parse(const std::string& name, const json& data,
                                                  std::string& error) {
  AnimationClip clip;
  clip.m_name = name;
  try {
    if (!data.is_object()) throw Fault{"a clip must be an object with tracks and events"};
    checkKeys(data, {"length", "loop", "tracks", "events"});
    clip.m_tracks = readList<Track>(data, "tracks", readTrack);
    clip.m_events = readList<Event>(data, "events", readEvent);
    if (data.contains("loop")) {
      if (!data["loop"].is_boolean()) throw Fault{"loop must be true or false"};
      clip.m_loop = data["loop"].get<bool>();
    }
    float latest = 0;
    // Keys are in time order, so the last one is the track's latest. With keys ending at 1.5 s and
    // an event at 2 s, the length becomes 2.
    for (auto& t : clip.m_tracks) latest = std::max(latest, t.keys.back().time);
    for (auto& e : clip.m_events) latest = std::max(latest, e.time);
    clip.m_length = latest;
    if (data.contains("length")) {
      clip.m_length = number(data["length"], "length");
      // Applies to a given length only; a derived one is 0 when nothing lies after time 0. A given
      // length may cut keys off, but not events.
      if (clip.m_length <= 0) throw Fault{"length must be above 0"};
      for (auto& e : clip.m_events)
        if (e.time > clip.m_length)
          throw Fault{"event '" + e.method + "' at " + json(e.time).dump() + " s is past the length " +
                      json(clip.m_length).dump() + " s, so it would never fire"};
    }
    // Events may be listed in any order; a stable sort keeps those at the same time in the order
    // of the data.
    std::stable_sort(clip.m_events.begin(), clip.m_events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
  } catch (const Fault& f) {
    // The prefixes add up to a full location, such as "clip 'jump': tracks[0]: keys[2]: key time
    // must not be negative".
    error = "clip '" + name + "': " + f.message;
    return std::nullopt;
  }
  return clip;
}

// Finds the first key later than time and blends from the key before it. With values 0, 10, 20 and
// 30 at 0, 1, 1 and 2 s, linear, 0.5 s gives 5, 1 s gives 20 and 1.5 s gives 25. The returned
// sprite points into the keys, so it must not be used after they change or go.
AnimationClip::Sample AnimationClip::Track::sample(float time) const {
  auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  // Before the first key its value holds; the case below holds the last value after the end.
  if (next == keys.begin()) return {next->value, &next->sprite};
  auto prev = std::prev(next);
  if (next == keys.end() || step) return {prev->value, &prev->sprite};
  // The search ensures prev->time <= time < next->time, so the span is above zero even where keys
  // share a time.
  float span = next->time - prev->time;
  float u = span > 0 ? evaluateEase(prev->ease, (time - prev->time) / span) : 1.0f;
  Sample s{{}, &prev->sprite};
  // All four slots are blended whatever the property; the track's size tells how many carry data.
  for (int i = 0; i < 4; ++i) s.value[i] = lerp(prev->value[i], next->value[i], u);
  return s;
}

}  // namespace engine
