#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// A sound described as data (content/sounds/NAME.json): layers of notes, each
/// layer an oscillator with an envelope, optional sweep, filters and modulation.
/// The synthesiser turns it into samples; its duration is known without rendering.
struct SoundRecipe {
  enum class Wave { Sine, Square, Saw, Triangle, Noise };

  /// Attack and decay times in seconds, sustain level 0..1, release at the end of each note.
  struct Envelope {
    double attack = 0.005, decay = 0, sustain = 1, release = 0.01;
  };
  /// Rate in Hz; depth 0..1 (tremolo: share of the loudness, vibrato: share of the pitch).
  struct Modulation {
    double rate = 0, depth = 0;
  };
  /// One tone of a layer: the pitch glides from freq to freqEnd (Hz; 0 for white noise).
  struct Note {
    double freq = 0, freqEnd = 0, length = 0;
    bool rest = false;
  };
  struct Layer {
    Wave wave = Wave::Sine;
    double start = 0, gain = 1, duty = 0.5;
    double lowpass = 0, highpass = 0;  // cut-off in Hz, 0 for none
    Envelope envelope;
    Modulation tremolo, vibrato;
    std::vector<Note> notes;
    int repeat = 1;
    unsigned seed = 1;  // noise generator seed, so every render is the same
    double duration() const;
  };

  double gain = 1;
  std::vector<Layer> layers;

  /// Seconds from the start to the end of the last layer.
  double duration() const;

  /// Reads a recipe; on a fault returns nothing and sets error to the place
  /// ("layers[1].wave: ...").
  static std::optional<SoundRecipe> parse(const nlohmann::json& recipe, std::string& error);
  /// Reads a recipe file (comments allowed); errors start with the file name.
  static std::optional<SoundRecipe> load(const std::string& path, std::string& error);
  /// Frequency of a note name such as "A4" (440 Hz), "C#5" or "Eb3"; 0 when malformed.
  static double noteFrequency(const std::string& name);
};

}  // namespace engine
