/*
 * Turns parsed JSON values into the engine's numbers, strings, vectors and colours, keeping no
 * state between calls. Vector and colour arrays go through one helper that checks the length and
 * reads each item with readFloat, so its range check covers them too. The extent limit is a
 * separate step: bounded takes a vector already read, with its JSON for the error message.
 */
#include "platform/content/ValueReader.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "platform/content/ContentError.h"

namespace engine {

namespace {

[[noreturn]] void expected(const char* what, const nlohmann::json& got) {
  throw ContentError(std::string("expected ") + what + ", got " + ValueReader::show(got));
}

std::vector<float> numbers(const nlohmann::json& v, size_t least, size_t most, const char* what) {
  if (!v.is_array() || v.size() < least || v.size() > most) expected(what, v);
  std::vector<float> out;
  for (auto& item : v) {
    if (!item.is_number()) expected(what, v);
    out.push_back(ValueReader::readFloat(item));
  }
  return out;
}

// Reads two hex digits of either case, or gives -1 if one is no hex digit; "1f" gives 1 * 16 + 15
// = 31. It checks no bounds, so at + 1 must lie within text.
int hexByte(const std::string& text, size_t at) {
  auto digit = [](char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
  };
  int hi = digit(text[at]), lo = digit(text[at + 1]);
  return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

[[noreturn]] void beyondBound(const nlohmann::json& got) {
  throw ContentError("expected positions and sizes of at most " +
                     std::to_string(static_cast<int>(ValueReader::kMaxExtent)) + " units either way, got " +
                     ValueReader::show(got));
}

}  // namespace

std::string ValueReader::show(const nlohmann::json& v) {
  std::string text = v.dump();
  return text.size() > 60 ? text.substr(0, 57) + "..." : text;
}

int ValueReader::readInt(const nlohmann::json& v) {
  // Unsigned values are compared as unsigned: 18446744073709551615 would read as -1 through long
  // long and pass the range test below. 3.0 is stored as a float and fails both branches.
  if (v.is_number_unsigned() && v.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX))
    return static_cast<int>(v.get<unsigned long long>());
  if (v.is_number_integer() && !v.is_number_unsigned() && v.get<long long>() >= INT_MIN &&
      v.get<long long>() <= INT_MAX)
    return static_cast<int>(v.get<long long>());
  expected("a whole number", v);
}

float ValueReader::readFloat(const nlohmann::json& v) {
  if (!v.is_number()) expected("a number", v);
  double d = v.get<double>();
  // The negated test also refuses NaN, which fails every ordered comparison. It must come before
  // the cast, because converting a double outside float's range is undefined.
  if (!(std::fabs(d) <= FLT_MAX)) expected("a number of at most 3.4e38", v);
  return static_cast<float>(d);
}

bool ValueReader::readBool(const nlohmann::json& v) {
  if (!v.is_boolean()) expected("true or false", v);
  return v.get<bool>();
}

std::string ValueReader::readString(const nlohmann::json& v) {
  if (!v.is_string()) expected("a string", v);
  return v.get<std::string>();
}

Vec2 ValueReader::readVec2(const nlohmann::json& v) {
  auto n = numbers(v, 2, 2, "[x, y]");
  return {n[0], n[1]};
}

Vec3 ValueReader::readVec3(const nlohmann::json& v, float missingZ) {
  auto n = numbers(v, 2, 3, "[x, y, z]");
  return {n[0], n[1], n.size() == 3 ? n[2] : missingZ};
}

Vec2 ValueReader::bounded(Vec2 value, const nlohmann::json& v) {
  for (float x : {value.x, value.y})
    if (std::fabs(x) > kMaxExtent) beyondBound(v);
  return value;
}

Vec3 ValueReader::bounded(Vec3 value, const nlohmann::json& v) {
  for (float x : {value.x, value.y, value.z})
    if (std::fabs(x) > kMaxExtent) beyondBound(v);
  return value;
}

Color ValueReader::readColor(const nlohmann::json& v) {
  const char* what = "a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] with 0..1 components";
  if (v.is_string()) {
    std::string text = v.get<std::string>();
    if (text.size() != 7 && text.size() != 9) expected(what, v);
    if (text[0] != '#') expected(what, v);
    float c[4] = {1, 1, 1, 1};
    // Seven characters give i = 0 to 2 and leave alpha at 1; nine also give i = 3. The length test
    // above keeps both c and hexByte's reads within bounds.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
      int byte = hexByte(text, 1 + i * 2);
      if (byte < 0) expected(what, v);
      c[i] = static_cast<float>(byte) / 255.0f;
    }
    return {c[0], c[1], c[2], c[3]};
  }
  auto n = numbers(v, 3, 4, what);
  for (float x : n)
    if (!(x >= 0 && x <= 1)) expected(what, v);
  return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

}  // namespace engine
