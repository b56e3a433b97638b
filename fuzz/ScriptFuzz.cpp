// Driver scripts: any text parses into commands or reports its malformed lines; nothing escapes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/driver/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> errors;
  engine::ScriptParser::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.script",
                              errors);
  return 0;
}
