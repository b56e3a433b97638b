/*
 * Renders sound recipes to sample vectors and judges them by measurement: root mean square for
 * loudness, zero crossings for pitch, mean sample step for brightness. Recipes come from inline
 * JSON through the local parse helper, or from files through SoundRecipe::load, and the resulting
 * recipe goes to Synth::render. Faulty recipes are judged by the error text they leave behind.
 * Most limits are loose or relative, so a change of timbre passes while a wrong pitch, length or
 * silence does not.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/audio/Synth.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const std::string kSounds = std::string(RESCUE_SOURCE_DIR) + "/content/sounds";

// A rejected recipe is recorded as a test failure and replaced by an empty one, so the caller
// never dereferences an empty optional. The text must be well-formed JSON, because nlohmann's
// parse throws otherwise.
SoundRecipe parse(const std::string& text) {
  std::string error;
  auto recipe = SoundRecipe::parse(nlohmann::json::parse(text), error);
  EXPECT_TRUE(recipe) << text << ": " << error;
  return recipe.value_or(SoundRecipe{});
}

// Covers the half-open range [from, to). The max in the divisor turns an empty range into 0
// instead of 0/0, and to must not be below from or the unsigned difference wraps. For scale, a
// full-level square wave gives 1 and a full-level sine about 0.707.
double rms(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += s[i] * s[i];
  return std::sqrt(sum / std::max<size_t>(1, to - from));
}

// Zero counts as non-negative, so silence yields no crossings. A sine crosses twice per cycle: 200
// Hz over 0.1 s gives about 40.
int zeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n;
}

/// Mean step between neighbouring samples: large for bright sounds, small for dull ones.
double roughness(const std::vector<float>& s) {
  double sum = 0;
  for (size_t i = 1; i < s.size(); ++i) sum += std::abs(s[i] - s[i - 1]);
  // Needs a non-empty vector, since an empty one would give 0/0.
  return sum / s.size();
}

}  // namespace

TEST(Synth, ContentRecipesRenderAudibleRepeatableSoundsOfTheirLength) {
  Synth synth;
  Scene scene;
  AudioSystem silent(scene);
  Log::setQuiet(true);
  int files = 0;
  for (auto& entry : fs::directory_iterator(kSounds)) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    SCOPED_TRACE(entry.path().filename().string());
    std::string error;
    auto recipe = SoundRecipe::load(entry.path().string(), error);
    ASSERT_TRUE(recipe) << error;
    std::vector<float> samples = synth.render(*recipe);
    // The length is rounded to the nearest whole sample, not truncated.
    EXPECT_EQ(samples.size(), static_cast<size_t>(std::lround(recipe->duration() * Synth::kDefaultRate)));
    EXPECT_GT(rms(samples, 0, samples.size()), 0.02) << "audible";
    // The same Synth renders twice, so nothing it keeps from the first render, such as the state
    // of a noise source, may change the second.
    EXPECT_EQ(samples, synth.render(*recipe)) << "the same every time";
    // ASSERT stops at the first sample out of range instead of reporting thousands of them.
    for (float s : samples) ASSERT_LE(std::abs(s), 1.0f);
  }
  // Without this an empty folder would pass, as the loop above would check nothing.
  EXPECT_GE(files, 1);
  EXPECT_EQ(silent.loadRecipes(kSounds), files);
  // Without a device lengths come from the recipe alone; they must match what a device would play.
  std::string error;
  auto music = SoundRecipe::load(kSounds + "/BackgroundMusic.json", error);
  ASSERT_TRUE(music) << error;
  EXPECT_DOUBLE_EQ(silent.clipLength("BackgroundMusic"),
                   synth.render(*music).size() / static_cast<double>(Synth::kDefaultRate));
}

TEST(Synth, BadRecipesNameThePlaceOfTheFault) {
  struct Case {
    const char* recipe;
    const char* error;
  } cases[] = {
      {R"({})", "layers: expected a list"},
      {R"({"layers": [{"wave": "sinus", "freq": 440, "duration": 1}]})", "layers[0].wave: expected one of"},
      {R"({"layers": [{"wave": "sine", "freq": 440}]})", "layers[0]: missing \"duration\""},
      {R"({"layers": [{"wave": "sine", "duration": 1}]})", "layers[0]: missing \"freq\""},
      {R"({"layers": [{"wave": "sine", "freq": 440, "duration": 1e9}]})",
       "layers[0].duration: must be between"},
      {R"({"layers": [{"wave": "sine", "freq": -5, "duration": 1}]})",
       "layers[0].freq: frequency must be above 0"},
      {R"({"layers": [{"wave": "saw", "freq": 440, "duration": 1, "volume": 1}]})", "unknown key \"volume\""},
      {R"({"layers": [{"wave": "saw", "freq": 440, "duration": 1},
                      {"wave": "saw", "step": 0.1, "notes": ["C4", "H4"]}]})",
       "layers[1].notes[1]: unknown note \"H4\""},
      {R"({"layers": [{"wave": "saw", "notes": ["C4"], "step": 0.1, "freq": 440}]})", "give either"},
      {R"({"layers": [{"wave": "saw", "notes": ["C4"]}]})", "needs \"step\""},
      {R"({"layers": [{"wave": "saw", "notes": ["C4"], "step": 100, "repeat": 5}]})",
       "lasts longer than 120 s"},
      {R"({"layers": [{"wave": "sine", "freq": 440, "duration": 1, "envelope": {"sustain": 2}}]})",
       "layers[0].envelope.sustain: must be between 0 and 1"},
      {R"({"layers": [{"wave": "sine", "freq": 440, "duration": 1, "repeat": 1.5}]})",
       "expected a whole number"},
  };
  // Each text is well-formed JSON, so the fault is found by SoundRecipe and not by the JSON
  // parser. The expected text is a fragment of the message. In the length case one note of 100 s
  // repeated 5 times makes 500 s, well over the 120 s limit.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(SoundRecipe::parse(nlohmann::json::parse(c.recipe), error)) << c.recipe;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.recipe << "\n  gave: " << error;
  }
}

TEST(Synth, BrokenRecipeFileIsReportedWithItsNameAndPlace) {
  struct Case {
    std::string text;
    const char* place;
  };
  const std::vector<Case> cases = {
      {"// a comment is fine\n{\n  \"layers\": [,]\n}\n", "parse error at line 3"},
      {R"({"layers": [{"wave": "sine", "freq": 1e999, "duration": 1}]})",
       "layers[0].freq: number overflow parsing '1e999'"},
      {R"({"gain": 1, "gain": 2, "layers": []})", "the key \"gain\" appears twice"},
      {std::string(20000, '[') + std::string(20000, ']'), "nested deeper than 100 levels"},
  };
  // The process id keeps test processes that run side by side from overwriting each other's file.
  std::string path =
      (fs::temp_directory_path() / ("broken-" + std::to_string(::getpid()) + ".json")).string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // load opens it. Opening also truncates what the previous case wrote.
    std::ofstream(path) << c.text;
    std::string error;
    EXPECT_FALSE(SoundRecipe::load(path, error));
    // rfind with position 0 matches only at the start, so the message must begin with the path.
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.place), std::string::npos) << error;
    EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
  }
  fs::remove(path);
  std::string error;
  EXPECT_FALSE(SoundRecipe::load(path, error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

TEST(Synth, NoteNames) {
  // An hz of 0 marks names that are not notes. The others follow equal temperament from A4 = 440:
  // C4 lies nine semitones lower, 440 * 2^(-9/12) = 261.6256. C# and Db are the same pitch.
  struct Case {
    const char* name;
    double hz;
  } cases[] = {{"A4", 440},       {"a5", 880},      {"A3", 220}, {"C4", 261.6256}, {"C#4", 277.1826},
               {"Db4", 277.1826}, {"B-1", 15.4339}, {"", 0},     {"H4", 0},        {"A", 0},
               {"A#", 0},         {"Ax4", 0},       {"A4x", 0},  {"A123", 0}};
  for (const Case& c : cases) EXPECT_NEAR(SoundRecipe::noteFrequency(c.name), c.hz, 1e-3) << c.name;
}

TEST(Synth, SweepRisesInPitch) {
  Synth synth;
  auto s = synth.render(parse(R"({"layers": [{"wave": "sine", "freq": 200, "to": 2000, "duration": 1}]})"));
  size_t tenth = s.size() / 10;
  int early = zeroCrossings(s, 0, tenth), late = zeroCrossings(s, s.size() - tenth, s.size());
  // With a steady rise in Hz the first tenth averages 290 Hz, about 58 crossings, and the last
  // 1910 Hz, about 382. That is a ratio of 6.6, so a factor of 5 leaves some room.
  EXPECT_GT(late, 5 * early) << early << " vs " << late;
}

TEST(Synth, FiltersShapeTheSound) {
  Synth synth;
  auto plain = synth.render(parse(R"({"layers": [{"wave": "noise", "duration": 0.5}]})"));
  auto dull = synth.render(parse(R"({"layers": [{"wave": "noise", "duration": 0.5, "lowpass": 400}]})"));
  auto thin = synth.render(
      parse(R"({"layers": [{"wave": "square", "freq": 60, "duration": 0.5, "highpass": 4000}]})"));
  auto full = synth.render(parse(R"({"layers": [{"wave": "square", "freq": 60, "duration": 0.5}]})"));
  // Both limits compare with the same recipe unfiltered, so they do not depend on the absolute
  // level of the noise or the square wave.
  EXPECT_LT(roughness(dull), 0.2 * roughness(plain)) << "a low-pass smooths noise";
  EXPECT_LT(rms(thin, 0, thin.size()), 0.5 * rms(full, 0, full.size())) << "a high-pass thins a low tone";
}

TEST(Synth, SequencesRestsLayersAndTremolo) {
  Synth synth;
  const size_t rate = Synth::kDefaultRate;
  // Timeline in seconds: A4 from 0 to 0.1, a rest to 0.2, A4 for two steps to 0.4, a gap to 0.6,
  // then the sine to 0.8.
  auto s = synth.render(parse(R"({"layers": [
      {"wave": "square", "step": 0.1, "notes": ["A4", "-", {"note": "A4", "steps": 2}]},
      {"wave": "sine", "freq": 300, "duration": 0.2, "start": 0.6}]})"));
  ASSERT_EQ(s.size(), static_cast<size_t>(0.8 * rate));
  EXPECT_GT(rms(s, 0, rate / 10), 0.5);
  // Exact zero is meant: a note's tail reaching into the rest would fail here.
  EXPECT_EQ(rms(s, rate / 10, 2 * rate / 10), 0) << "the rest is silent";
  EXPECT_GT(rms(s, 2 * rate / 10, 4 * rate / 10), 0.5);
  EXPECT_EQ(rms(s, 4 * rate / 10, 6 * rate / 10), 0) << "nothing before the second layer starts";
  EXPECT_GT(rms(s, 6 * rate / 10, 8 * rate / 10), 0.3);

  auto pulse = synth.render(parse(R"({"layers": [{"wave": "sine", "freq": 1000, "duration": 1,
      "tremolo": {"rate": 2, "depth": 1}}]})"));
  // Two tremolo cycles a second put the trough at 0.25 s and the next peak at 0.5 s. Each window
  // takes 400 samples around that point.
  EXPECT_LT(rms(pulse, rate / 4 - 200, rate / 4 + 200), 0.05) << "tremolo trough a quarter second in";
  EXPECT_GT(rms(pulse, rate / 2 - 200, rate / 2 + 200), 0.5);
}
