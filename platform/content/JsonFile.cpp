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

// One open object or list while parsing: the keys seen, the key or index being read, and the
// object's "name", so that a fault can be placed ("objects[2].children[0].speed").
struct Frame {
  bool list = false;
  size_t index = 0;
  std::set<std::string> keys;
  std::string lastKey, name;
};

// "objects[2].children[0].speed"; a very deep path keeps its first and last four steps.
std::string pathOf(const std::vector<Frame>& open) {
  std::vector<const Frame*> steps;
  for (const Frame& f : open)
    if (f.list || !f.lastKey.empty()) steps.push_back(&f);
  auto join = [&](size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i)
      out += steps[i]->list ? "[" + std::to_string(steps[i]->index) + "]"
                            : (out.empty() ? "" : ".") + steps[i]->lastKey;
    return out;
  };
  if (steps.size() <= 8) return join(0, steps.size());
  return join(0, 4) + " ... " + join(steps.size() - 4, steps.size());
}

std::string namedIn(const std::vector<Frame>& open) {
  for (auto it = open.rbegin(); it != open.rend(); ++it)
    if (!it->name.empty()) return " (in the object named \"" + it->name + "\")";
  return "";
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
  std::vector<Frame> open;
  auto callback = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    if (event == Event::object_start || event == Event::array_start) {
      // Deeper trees are broken content, and copying or printing them would recurse too deep.
      if (open.size() >= kMaxDepth)
        throw ContentError(label + ": " + pathOf(open) + namedIn(open) + ": nested deeper than " +
                           std::to_string(kMaxDepth) + " levels");
      open.emplace_back().list = event == Event::array_start;
      return true;
    }
    if (event == Event::object_end || event == Event::array_end) open.pop_back();
    if (open.empty()) return true;
    Frame& top = open.back();
    if (event != Event::key) {
      if (!top.list && top.lastKey == "name" && parsed.is_string()) top.name = parsed.get<std::string>();
      if (top.list) ++top.index;
      return true;
    }
    top.lastKey = parsed.get<std::string>();
    if (top.keys.insert(top.lastKey).second) return true;
    throw ContentError(label + ": the key \"" + top.lastKey + "\" appears twice in one object" +
                       namedIn(open));
  };
  try {
    return nlohmann::json::parse(text, callback, true, true);
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(label + ": " + withoutPrefix(e.what()));
  } catch (const nlohmann::json::exception& e) {
    // Faults such as a number too large for a double carry no position: give the path instead.
    std::string place = pathOf(open) + namedIn(open);
    throw ContentError(label + ": " + (place.empty() ? "" : place + ": ") + withoutPrefix(e.what()));
  }
}

}  // namespace engine
