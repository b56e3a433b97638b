/*
 * Turns the JSON "rect" of a scene object into optional values, lays one such set over another and
 * writes the result to a RectTransform. parse fills just the optionals whose keys are present, and
 * apply leaves alone what is empty. parse lets through at most one of anchoredPosition and
 * position, and mergedWith keeps it that way.
 */
#include "platform/content/RectSettings.h"

#include "platform/content/ContentError.h"
#include "platform/content/ValueReader.h"
#include "platform/core/RectTransform.h"

namespace engine {

namespace {

// Runs one of the readers below and puts the key in front of its error, so a bad pivot reads
// "rect.pivot: ...".
template <class F>
auto readKey(const std::string& key, const nlohmann::json& value, F&& read) {
  try {
    return read(value);
  } catch (const ContentError& e) {
    throw ContentError("rect." + key + ": " + e.what());
  }
}

Vec2 readVec2(const nlohmann::json& v) { return ValueReader::bounded(ValueReader::readVec2(v), v); }

Vec3 readVec3(const nlohmann::json& v) { return ValueReader::bounded(ValueReader::readVec3(v), v); }

// A bare number turns about z alone: 90 becomes {0, 0, 90}. Angles do not go through bounded as
// the other values do.
Vec3 readRotation(const nlohmann::json& v) {
  if (v.is_number()) return {0, 0, ValueReader::readFloat(v)};
  return ValueReader::readVec3(v);
}

Vec3 readScale(const nlohmann::json& v) {
  if (!v.is_number()) return ValueReader::bounded(ValueReader::readVec3(v, 1), v);
  float s = ValueReader::readFloat(v);
  return ValueReader::bounded(Vec3{s, s, s}, v);
}

}  // namespace

RectSettings RectSettings::parse(const nlohmann::json& rect) {
  if (!rect.is_object()) throw ContentError("rect: expected an object, got " + ValueReader::show(rect));
  RectSettings spec;
  for (auto& [key, value] : rect.items()) {
    if (key == "anchorMin")
      spec.anchorMin = readKey(key, value, readVec2);
    else if (key == "anchorMax")
      spec.anchorMax = readKey(key, value, readVec2);
    else if (key == "pivot")
      spec.pivot = readKey(key, value, readVec2);
    else if (key == "sizeDelta")
      spec.sizeDelta = readKey(key, value, readVec2);
    else if (key == "anchoredPosition")
      spec.anchoredPosition = readKey(key, value, readVec2);
    else if (key == "position")
      spec.position = readKey(key, value, readVec3);
    else if (key == "rotation")
      spec.rotation = readKey(key, value, readRotation);
    else if (key == "scale")
      spec.scale = readKey(key, value, readScale);
    else
      throw ContentError("rect." + key +
                         ": unknown key (anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition, "
                         "position, rotation, scale)");
  }
  // Either key may come first in the object, so the clash is tested once the loop has seen them
  // all.
  if (spec.anchoredPosition && spec.position)
    throw ContentError("rect: give anchoredPosition or position, not both");
  return spec;
}

RectSettings RectSettings::mergedWith(const RectSettings& over) const {
  RectSettings out = *this;
  auto take = [](auto& mine, const auto& theirs) {
    if (theirs) mine = theirs;
  };
  take(out.anchorMin, over.anchorMin);
  take(out.anchorMax, over.anchorMax);
  take(out.pivot, over.pivot);
  take(out.sizeDelta, over.sizeDelta);
  take(out.rotation, over.rotation);
  take(out.scale, over.scale);
  // The position keys move as a pair, the empty one included. A template's anchoredPosition under
  // an instance's position must give way; taken singly, as above, both would stay set.
  if (over.anchoredPosition || over.position) {
    out.anchoredPosition = over.anchoredPosition;
    out.position = over.position;
  }
  return out;
}

// The plain members are assigned before any setter runs, so setAnchoredPosition meets the final
// anchors, pivot and size.
void RectSettings::apply(RectTransform& t) const {
  if (anchorMin) t.anchorMin = *anchorMin;
  if (anchorMax) t.anchorMax = *anchorMax;
  if (pivot) t.pivot = *pivot;
  if (sizeDelta) t.sizeDelta = *sizeDelta;
  if (anchoredPosition) t.setAnchoredPosition(*anchoredPosition);
  if (position) t.setLocalPosition(*position);
  if (rotation) t.setLocalEulerAngles(*rotation);
  if (scale) t.setLocalScale(*scale);
}

}  // namespace engine
