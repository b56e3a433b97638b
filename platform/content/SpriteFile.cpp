/*
 * Checks a sprite file and explains a refusal in words. problem looks at the size first, then
 * hands the text of a .svg file to svgProblem and compares the start of any other file with the
 * PNG signature. An empty result means that none of these checks failed; PNG data past the
 * signature is not examined.
 */
#include "platform/content/SpriteFile.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace engine {

namespace {

// The value of attribute name in an XML start tag, or "".
std::string attribute(const std::string& tag, const std::string& name) {
  // A hit counts only with whitespace before it and a quote after it, so a search for width passes
  // over stroke-width="2".
  for (size_t at = tag.find(name + "="); at != std::string::npos; at = tag.find(name + "=", at + 1)) {
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    size_t open = at + name.size() + 1;
    if (open >= tag.size() || (tag[open] != '"' && tag[open] != '\'')) continue;
    size_t close = tag.find(tag[open], open + 1);
    if (close != std::string::npos) return tag.substr(open + 1, close - open - 1);
  }
  return "";
}

// The numbers of an attribute value ("0 0 120 80", "0,0,120,80", "120px").
std::vector<double> numbers(const std::string& text) {
  std::vector<double> out;
  const char* p = text.c_str();
  while (*p) {
    char* end = nullptr;
    double v = std::strtod(p, &end);
    // strtod leaves end at p when no number starts there, and one character is skipped: "120px"
    // yields 120, then steps over p and x.
    if (end == p) {
      ++p;
      continue;
    }
    out.push_back(v);
    p = end;
  }
  return out;
}

// The picture needs a size of its own: without one the SVG library rejects it (and leaks).
std::string svgProblem(const std::string& text) {
  size_t start = text.find("<svg");
  // Skips elements whose names merely begin with svg; whitespace or '>' must follow the name.
  while (start != std::string::npos && start + 4 < text.size() &&
         !std::isspace(static_cast<unsigned char>(text[start + 4])) && text[start + 4] != '>')
    start = text.find("<svg", start + 1);
  size_t end = start == std::string::npos ? start : text.find('>', start);
  if (end == std::string::npos) return "not an SVG picture (no <svg> element)";
  std::string tag = text.substr(start, end - start);
  std::vector<double> box = numbers(attribute(tag, "viewBox"));
  std::vector<double> w = numbers(attribute(tag, "width")), h = numbers(attribute(tag, "height"));
  // A viewBox of four numbers decides alone: "0 0 120 80" passes on 120 and 80. Otherwise the
  // first numbers of width and height must both be positive.
  bool sized = box.size() == 4 ? box[2] > 0 && box[3] > 0 : !w.empty() && !h.empty() && w[0] > 0 && h[0] > 0;
  if (!sized) return "the <svg> element needs a viewBox (or width and height) of a positive size";
  long elements = 0;
  // Counts each '<' followed by a letter, so closing tags, "<!--" and "<?xml" add nothing.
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
  // Decided from the size on disk, so an oversized file is refused without being loaded.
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
