#pragma once

#include <vector>

#include "platform/audio/SoundRecipe.h"

namespace engine {

/// Renders sound recipes into mono samples in -1..1. The same recipe always
/// gives the same samples (noise comes from a seeded generator).
class Synth {
 public:
  static constexpr int kDefaultRate = 44100;

  explicit Synth(int sampleRate = kDefaultRate) : m_rate(sampleRate) {}

  std::vector<float> render(const SoundRecipe& recipe) const;
  /// Samples a recipe renders to: its duration at this rate, rounded.
  size_t sampleCount(const SoundRecipe& recipe) const;
  int sampleRate() const { return m_rate; }

 private:
  struct Voice;
  void renderLayer(const SoundRecipe::Layer& layer, double gain, std::vector<float>& out) const;
  void renderNote(const SoundRecipe::Layer& layer, const SoundRecipe::Note& note, double gain, size_t first,
                  size_t last, Voice& voice, std::vector<float>& out) const;

  int m_rate;
};

}  // namespace engine
