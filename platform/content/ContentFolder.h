#pragma once

#include <string>
#include <vector>

namespace engine {

/// Where the content folder is when the command line names none.
struct ContentPlaces {
  std::string binaryDir;  // the folder of the running binary's real path
  std::string installed;  // path from binaryDir to installed content ("../share/NAME"), "" for none
  std::string sourceDir;  // the source tree the binary was built from, "" for none
};

class ContentFolder {
 public:
  /// The folders to try, in order: installed content, then content/ of the source tree, then content/
  /// beside the binary. Installed content comes first so that an installed copy never reads the tree it
  /// was built from, which may have moved on since.
  static std::vector<std::string> candidates(const ContentPlaces& places);
  /// The first candidate that is a folder, or "" when none is.
  static std::string find(const std::vector<std::string>& candidates);
};

}  // namespace engine
