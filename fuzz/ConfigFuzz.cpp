// config.json: any text opens as the game's settings or reports its fault; nothing escapes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzFolder.h"
#include "platform/content/ContentLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzFolder& folder = FuzzFolder::get();
  folder.write("config.json", data, size);
  std::string error;
  engine::ContentLibrary::open(folder.dir(), error);
  return 0;
}
