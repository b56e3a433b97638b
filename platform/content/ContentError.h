#pragma once

#include <stdexcept>

namespace engine {

/// Bad content found while reading a file; the message says what is wrong.
/// The scene builder adds the file and the object path before reporting it.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
