// Sound recipes: any text reads into a recipe of a known length or reports its fault; nothing escapes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzFolder.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/audio/Synth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzFolder& folder = FuzzFolder::get();
  folder.write("recipe.json", data, size);
  std::string error;
  if (auto recipe = engine::SoundRecipe::load(folder.dir() + "/recipe.json", error)) {
    engine::Synth synth(8000);
    // Short sounds are rendered too; a long one would only slow the search down.
    if (recipe->duration() <= 0.25)
      synth.render(*recipe);
    else
      synth.sampleCount(*recipe);
  }
  return 0;
}
