#include "platform/content/JsonFile.h"

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "platform/content/ContentError.h"

namespace engine {

namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest already gives line and column.
std::string withoutPrefix(const std::string& message) {
  size_t close = message.find("] ");
  return message.rfind("[json.exception.", 0) == 0 && close != std::string::npos ? message.substr(close + 2)
                                                                                 : message;
}

}  // namespace

nlohmann::json JsonFile::read(const std::string& path, const std::string& label) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(label + ": cannot open the file");
  std::stringstream text;
  text << in.rdbuf();
  return parse(text.str(), label);
}

nlohmann::json JsonFile::parse(const std::string& text, const std::string& label) {
  // The keys seen in each open object, its last key and its "name", to place a repeated key.
  struct Frame {
    std::set<std::string> keys;
    std::string lastKey, name;
  };
  std::vector<Frame> open;
  auto callback = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    if (event == Event::object_start) open.emplace_back();
    if (event == Event::object_end && !open.empty()) open.pop_back();
    if (open.empty()) return true;
    Frame& top = open.back();
    if (event == Event::value && top.lastKey == "name" && parsed.is_string())
      top.name = parsed.get<std::string>();
    if (event != Event::key) return true;
    top.lastKey = parsed.get<std::string>();
    if (top.keys.insert(top.lastKey).second) return true;
    std::string where;
    for (auto it = open.rbegin(); it != open.rend() && where.empty(); ++it)
      if (!it->name.empty()) where = " (in the object named \"" + it->name + "\")";
    throw ContentError(label + ": the key \"" + top.lastKey + "\" appears twice in one object" + where);
  };
  try {
    return nlohmann::json::parse(text, callback, true, true);
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(label + ": " + withoutPrefix(e.what()));
  }
}

}  // namespace engine
