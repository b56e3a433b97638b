// Scene files: any text builds into a scene or reports a content error; nothing escapes.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "fuzz/FuzzFolder.h"
#include "platform/content/ContentLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzFolder& folder = FuzzFolder::get();
  static std::optional<engine::ContentLibrary> content = [&] {
    std::string error;
    return engine::ContentLibrary::open(folder.dir(), error);
  }();
  folder.write("scenes/Fuzz.json", data, size);
  content->checkScene("Fuzz");
  return 0;
}
