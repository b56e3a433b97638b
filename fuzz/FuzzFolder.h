#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/// A content folder of this fuzzing process: the shipped templates, sprites and sounds, and files
/// that each input is written to.
class FuzzFolder {
 public:
  /// The folder, made on first use and removed when the process ends.
  static const FuzzFolder& get();
  const std::string& dir() const { return m_dir; }
  /// Writes an input to RELATIVE (such as "scenes/Fuzz.json") inside the folder.
  void write(const std::string& relative, const uint8_t* data, size_t size) const;

 private:
  FuzzFolder();
  ~FuzzFolder();
  std::string m_dir;
};
