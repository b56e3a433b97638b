#include "platform/content/SpriteFile.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace engine {

namespace {

// A positive number attribute of the <svg> tag ("120", "120px"), or 0.
double attribute(const std::string& tag, const char* name) {
  std::smatch m;
  std::regex pattern(std::string("\\s") + name + "\\s*=\\s*[\"']\\s*([-+0-9.eE]+)(px)?\\s*[\"']");
  return std::regex_search(tag, m, pattern) ? std::strtod(m[1].str().c_str(), nullptr) : 0;
}

// The picture needs a size of its own: without one the SVG library rejects it (and leaks).
std::string svgProblem(const std::string& text) {
  std::smatch m;
  if (!std::regex_search(text, m, std::regex("<svg[\\s>][^>]*>")))
    return "not an SVG picture (no <svg> element)";
  std::string tag = m.str();
  std::smatch box;
  bool viewBox = std::regex_search(
      tag, box,
      std::regex(
          "viewBox\\s*=\\s*[\"']\\s*[-+0-9.eE]+[\\s,]+[-+0-9.eE]+[\\s,]+([-+0-9.eE]+)[\\s,]+([-+0-9.eE]+)"));
  bool sized = viewBox ? std::strtod(box[1].str().c_str(), nullptr) > 0 &&
                             std::strtod(box[2].str().c_str(), nullptr) > 0
                       : attribute(tag, "width") > 0 && attribute(tag, "height") > 0;
  if (!sized) return "the <svg> element needs a viewBox (or width and height) of a positive size";
  long elements = 0;
  for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1))
    elements += at + 1 < text.size() && std::isalpha(static_cast<unsigned char>(text[at + 1]));
  if (elements > SpriteFile::kMaxElements)
    return "has " + std::to_string(elements) + " elements; a sprite may have at most " +
           std::to_string(SpriteFile::kMaxElements);
  return "";
}

}  // namespace

std::string SpriteFile::problem(const std::string& path) {
  std::error_code ec;
  auto bytes = std::filesystem::file_size(path, ec);
  if (ec) return "cannot be read";
  if (bytes > kMaxBytes)
    return "is " + std::to_string(bytes / 1024) + " KB; a sprite may have at most " +
           std::to_string(kMaxBytes / 1024) + " KB";
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (path.ends_with(".svg")) return svgProblem(text.str());
  return text.str().rfind("\x89PNG\r\n\x1a\n", 0) == 0 ? "" : "not a PNG picture";
}

}  // namespace engine
