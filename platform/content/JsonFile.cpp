#include "platform/content/JsonFile.h"

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "platform/content/ContentError.h"

namespace engine {

namespace {

using nlohmann::json;

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest already gives line and column.
std::string withoutPrefix(const std::string& message) {
  size_t close = message.find("] ");
  return message.rfind("[json.exception.", 0) == 0 && close != std::string::npos ? message.substr(close + 2)
                                                                                 : message;
}

// Walks the text before it is built into a value: a key given twice, nesting too deep and any fault of
// the library's parser are reported with the path to the value ("objects[2].children[0].speed") and the
// nearest enclosing "name". It builds nothing, so it stays linear where a parse callback would not.
class Checker : public json::json_sax_t {
 public:
  explicit Checker(const std::string& label) : m_label(label) {}

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(json::number_integer_t) override { return value(); }
  bool number_unsigned(json::number_unsigned_t) override { return value(); }
  bool number_float(json::number_float_t, const json::string_t&) override { return value(); }
  bool binary(json::binary_t&) override { return value(); }
  bool string(json::string_t& text) override {
    if (!m_open.empty() && !m_open.back().list && m_open.back().lastKey == "name") m_open.back().name = text;
    return value();
  }
  bool start_object(std::size_t) override { return open(false); }
  bool start_array(std::size_t) override { return open(true); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool key(json::string_t& key) override {
    Frame& top = m_open.back();
    top.lastKey = key;
    if (top.keys.insert(key).second) return true;
    throw ContentError(m_label + ": the key \"" + key + "\" appears twice in one object" + namedIn());
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    // Faults such as a number too large for a double carry no position of their own.
    std::string place = pathOf() + namedIn();
    bool located = e.id >= 101 && e.id <= 199;  // parse errors give line and column
    throw ContentError(m_label + ": " + (place.empty() || located ? "" : place + ": ") +
                       withoutPrefix(e.what()));
  }

 private:
  struct Frame {
    bool list = false;
    size_t index = 0;
    std::set<std::string> keys;
    std::string lastKey, name;
  };

  bool open(bool list) {
    // Deeper trees are broken content, and copying or printing them would recurse too deep.
    if (m_open.size() >= JsonFile::kMaxDepth)
      throw ContentError(m_label + ": " + pathOf() + namedIn() + ": nested deeper than " +
                         std::to_string(JsonFile::kMaxDepth) + " levels");
    m_open.emplace_back().list = list;
    return true;
  }
  bool close() {
    m_open.pop_back();
    return value();
  }
  bool value() {
    if (!m_open.empty() && m_open.back().list) ++m_open.back().index;
    return true;
  }

  // A very deep path keeps its first and last four steps.
  std::string pathOf() const {
    std::vector<const Frame*> steps;
    for (const Frame& f : m_open)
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
  std::string namedIn() const {
    for (auto it = m_open.rbegin(); it != m_open.rend(); ++it)
      if (!it->name.empty()) return " (in the object named \"" + it->name + "\")";
    return "";
  }

  const std::string& m_label;
  std::vector<Frame> m_open;
};

}  // namespace

nlohmann::json JsonFile::read(const std::string& path, const std::string& label) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(label + ": cannot open the file");
  std::stringstream text;
  text << in.rdbuf();
  return parse(text.str(), label);
}

nlohmann::json JsonFile::parse(const std::string& text, const std::string& label) {
  Checker checker(label);
  json::sax_parse(text, &checker, json::input_format_t::json, true, true);
  try {
    return json::parse(text, nullptr, true, true);
  } catch (const json::exception& e) {
    throw ContentError(label + ": " + withoutPrefix(e.what()));  // the check above lets nothing through
  }
}

}  // namespace engine
