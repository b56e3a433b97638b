/*
 * Tests an address rule by rule and returns the first broken rule as text, so the order of the
 * checks decides which message appears.
 */
#include "platform/services/WebAddress.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace engine {

namespace {

// Only text is lowered, so prefix must be given in lower case.
bool startsWithNoCase(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

std::string WebAddress::problem(const std::string& url) {
  if (url.size() > kMaxLength) return "longer than " + std::to_string(kMaxLength) + " characters";
  // The prefix length doubles as the scheme test: 0 means neither matched.
  size_t hostStart = startsWithNoCase(url, "https://") ? 8 : startsWithNoCase(url, "http://") ? 7 : 0;
  if (hostStart == 0) return "only http and https addresses are opened";
  if (!std::all_of(url.begin(), url.end(), [](char c) { return c > 0x20 && c < 0x7f; }))
    return "spaces, control and non-ASCII characters are not allowed";
  if (url.find('\\') != std::string::npos) return "backslashes are not allowed";
  size_t hostEnd = std::min(url.find_first_of("/?#", hostStart), url.size());
  std::string_view authority = std::string_view(url).substr(hostStart, hostEnd - hostStart);
  // A user part ("https://trusted.example@elsewhere.example") hides the real host from a reader.
  if (authority.find('@') != std::string_view::npos) return "a user part before '@' is not allowed";
  if (authority.empty()) return "no host";
  return "";
}

}  // namespace engine
