#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

/// xorshift32: a fixed sequence for a seed, on every platform.
class Noise {
 public:
  explicit Noise(unsigned seed) : m_state(seed ? seed : 1) {}
  double next() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state / 2147483647.5 - 1.0;
  }

 private:
  uint32_t m_state;
};

/// One-pole filter: the low-pass smooths, the high-pass keeps what the smoothing removes.
class OnePole {
 public:
  OnePole(double cutoff, int rate) : m_a(cutoff > 0 ? 1 - std::exp(-kTwoPi * cutoff / rate) : 1) {}
  double lowpass(double x) { return m_y += m_a * (x - m_y); }
  double highpass(double x) { return x - lowpass(x); }

 private:
  double m_a, m_y = 0;
};

double envelope(const SoundRecipe::Envelope& e, double t, double length) {
  double level = e.sustain;
  if (t < e.attack)
    level = t / e.attack;
  else if (t < e.attack + e.decay)
    level = 1 - (1 - e.sustain) * (t - e.attack) / e.decay;
  double left = length - t;
  if (e.release > 0 && left < e.release) level *= std::max(0.0, left / e.release);
  return level;
}

double oscillator(SoundRecipe::Wave wave, double phase, double duty) {
  switch (wave) {
    case SoundRecipe::Wave::Sine:
      return std::sin(kTwoPi * phase);
    case SoundRecipe::Wave::Square:
      return phase < duty ? 1 : -1;
    case SoundRecipe::Wave::Saw:
      return 2 * phase - 1;
    case SoundRecipe::Wave::Triangle:
      return 1 - 4 * std::abs(phase - 0.5);
    case SoundRecipe::Wave::Noise:
      return 0;
  }
  return 0;
}

}  // namespace

size_t Synth::sampleCount(const SoundRecipe& recipe) const {
  return static_cast<size_t>(std::lround(recipe.duration() * m_rate));
}

std::vector<float> Synth::render(const SoundRecipe& recipe) const {
  std::vector<float> out(sampleCount(recipe), 0.0f);
  for (const auto& layer : recipe.layers) renderLayer(layer, recipe.gain, out);
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
  return out;
}

/// What a layer carries from one note to the next: oscillator phase, noise and filter memory.
struct Synth::Voice {
  Voice(const SoundRecipe::Layer& layer, int rate)
      : noise(layer.seed), low(layer.lowpass, rate), high(layer.highpass, rate), held(noise.next()) {}
  Noise noise;
  OnePole low, high;
  double phase = 0, held;
};

void Synth::renderLayer(const SoundRecipe::Layer& layer, double gain, std::vector<float>& out) const {
  Voice voice(layer, m_rate);
  double noteStart = layer.start;  // seconds
  for (int r = 0; r < layer.repeat; ++r) {
    for (const auto& note : layer.notes) {
      // Sample bounds from the note's times, so long sequences do not drift.
      auto first = static_cast<size_t>(std::lround(noteStart * m_rate));
      auto last = std::min(out.size(), static_cast<size_t>(std::lround((noteStart + note.length) * m_rate)));
      renderNote(layer, note, gain, first, last, voice, out);
      noteStart += note.length;
    }
  }
}

void Synth::renderNote(const SoundRecipe::Layer& layer, const SoundRecipe::Note& note, double gain,
                       size_t first, size_t last, Voice& voice, std::vector<float>& out) const {
  const double rate = m_rate;
  // An exponential glide, one constant factor per sample.
  const double glide =
      note.freqEnd != note.freq ? std::pow(note.freqEnd / note.freq, 1 / (note.length * rate)) : 1;
  double base = note.freq;
  for (size_t i = first; i < last; ++i, base *= glide) {
    double u = (i - first) / rate;      // time in the note
    double t = i / rate - layer.start;  // time in the layer, for the modulations
    double freq = base;
    if (layer.vibrato.depth > 0) freq *= 1 + layer.vibrato.depth * std::sin(kTwoPi * layer.vibrato.rate * t);
    voice.phase += freq / rate;
    bool wrapped = voice.phase >= 1;
    if (wrapped) voice.phase -= std::floor(voice.phase);
    double x = 0;
    if (note.rest) {
      x = 0;
    } else if (layer.wave == SoundRecipe::Wave::Noise) {
      // With a pitch, noise is held between cycles: a rougher, lower rumble.
      if (freq <= 0 || wrapped) voice.held = voice.noise.next();
      x = voice.held;
    } else {
      x = oscillator(layer.wave, voice.phase, layer.duty);
    }
    x *= envelope(layer.envelope, u, note.length);
    if (layer.tremolo.depth > 0)
      x *= 1 - layer.tremolo.depth * 0.5 * (1 - std::cos(kTwoPi * layer.tremolo.rate * t));
    if (layer.lowpass > 0) x = voice.low.lowpass(x);
    if (layer.highpass > 0) x = voice.high.highpass(x);
    out[i] += static_cast<float>(x * layer.gain * gain);
  }
}

}  // namespace engine
