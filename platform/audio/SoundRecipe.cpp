/*
 * Turns a JSON sound description into a SoundRecipe, or into one error text that names the place
 * of the first fault. load reads the file and passes the JSON to parse, which sends each layer
 * through one shared Reader. Reader methods return false at a fault, which stops the && chains,
 * and an absent optional key leaves the caller's value as it was. Layer lengths are summed from
 * the parsed notes, so the length limit can only be checked once a layer is complete.
 */
#include "platform/audio/SoundRecipe.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "platform/content/ContentError.h"
#include "platform/content/JsonFile.h"

namespace engine {

namespace {

using nlohmann::json;

// Limits single times and also a whole layer with its repeats. The message in layer() spells out
// the number, so change both together.
constexpr double kMaxSeconds = 120;
// Limits numeric pitches and filter cut-offs; the message in pitch() repeats the number. Note
// names have their own limit in noteFrequency, which stays just below this one.
constexpr double kMaxFrequency = 20000;

/// Reads one recipe object, remembering the first fault and where it is.
class Reader {
 public:
  std::string error;

  // The result is always false, so callers can report and leave in one return statement. Later
  // calls keep the first message.
  bool fail(const std::string& place, const std::string& what) {
    if (error.empty()) error = place + ": " + what;
    return false;
  }

  // Rejects non-objects too, so it runs before the lookups in the same value. A misspelt key is a
  // fault; otherwise its default would be used silently.
  bool onlyKeys(const json& object, const std::string& place, std::initializer_list<const char*> keys) {
    if (!object.is_object()) return fail(place, "expected an object");
    for (auto& [key, value] : object.items()) {
      bool known = false;
      for (const char* k : keys) known = known || key == k;
      if (!known) return fail(place, "unknown key \"" + key + "\"");
    }
    return true;
  }

  /// A number in [lo, hi] under key, or the default when the key is absent.
  bool number(const json& object, const char* key, const std::string& place, double lo, double hi,
              double& out) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    // Top-level keys have an empty place and are named without a leading dot.
    std::string where = place.empty() ? key : place + "." + key;
    if (!it->is_number()) return fail(where, "expected a number");
    double v = it->get<double>();
    // The negated test also rejects NaN, for which both comparisons are false.
    if (!(v >= lo && v <= hi)) {
      std::ostringstream range;
      range << "must be between " << lo << " and " << hi;
      return fail(where, range.str());
    }
    out = v;
    return true;
  }

  // Starts from the current value, so an absent key gives it back unchanged. The range is checked
  // before the cast, which therefore cannot overflow; 2.0 passes and 2.5 does not.
  bool integer(const json& object, const char* key, const std::string& place, int lo, int hi, int& out) {
    double v = out;
    if (!number(object, key, place, lo, hi, v)) return false;
    if (v != std::floor(v)) return fail(place + "." + key, "expected a whole number");
    out = static_cast<int>(v);
    return true;
  }

  /// A pitch given as Hz or as a note name.
  bool pitch(const json& value, const std::string& place, double& out) {
    if (value.is_number()) {
      out = value.get<double>();
      if (out > 0 && out <= kMaxFrequency) return true;
      return fail(place, "frequency must be above 0 and at most 20000 Hz");
    }
    if (value.is_string()) {
      // noteFrequency returns 0 for a malformed name, which the test below turns into an error.
      out = SoundRecipe::noteFrequency(value.get<std::string>());
      if (out > 0) return true;
      return fail(place, "unknown note \"" + value.get<std::string>() + "\" (e.g. \"A4\", \"C#5\", \"Eb3\")");
    }
    return fail(place, "expected a frequency in Hz or a note name");
  }

  bool wave(const json& layer, const std::string& place, SoundRecipe::Wave& out) {
    auto it = layer.find("wave");
    if (it == layer.end()) return fail(place, "missing \"wave\"");
    static const std::pair<const char*, SoundRecipe::Wave> kWaves[] = {
        {"sine", SoundRecipe::Wave::Sine},
        {"square", SoundRecipe::Wave::Square},
        {"saw", SoundRecipe::Wave::Saw},
        {"triangle", SoundRecipe::Wave::Triangle},
        {"noise", SoundRecipe::Wave::Noise}};
    // Names must match exactly, case included. A value that is not a string ends in the same
    // error.
    if (it->is_string())
      for (auto& [name, w] : kWaves)
        if (*it == name) return out = w, true;
    return fail(place + ".wave", "expected one of sine, square, saw, triangle, noise");
  }

  // Fields may be given singly: {"attack": 0.1} keeps the default release of 0.01.
  bool envelope(const json& layer, const std::string& place, SoundRecipe::Envelope& out) {
    auto it = layer.find("envelope");
    if (it == layer.end()) return true;
    std::string where = place + ".envelope";
    return onlyKeys(*it, where, {"attack", "decay", "sustain", "release"}) &&
           number(*it, "attack", where, 0, kMaxSeconds, out.attack) &&
           number(*it, "decay", where, 0, kMaxSeconds, out.decay) &&
           number(*it, "sustain", where, 0, 1, out.sustain) &&
           number(*it, "release", where, 0, kMaxSeconds, out.release);
  }

  // Depth stays 0 unless given, and Synth skips a modulation of depth 0, so a rate alone changes
  // nothing.
  bool modulation(const json& layer, const char* key, const std::string& place,
                  SoundRecipe::Modulation& out) {
    auto it = layer.find(key);
    if (it == layer.end()) return true;
    std::string where = place + "." + key;
    return onlyKeys(*it, where, {"rate", "depth"}) && number(*it, "rate", where, 0, 1000, out.rate) &&
           number(*it, "depth", where, 0, 1, out.depth);
  }

  /// One item of "notes": "C5", 440, "-" (a rest), or {"note"|"freq", "to", "steps"}.
  bool note(const json& item, const std::string& place, double step, SoundRecipe::Note& out) {
    double steps = 1;
    if (item.is_object()) {
      if (!onlyKeys(item, place, {"note", "freq", "to", "steps"})) return false;
      if (!number(item, "steps", place, 0.001, 1000, steps)) return false;
      // "note" wins when both keys are present. Either one accepts a number or a name, since both
      // go through pitch().
      auto tone = item.contains("note") ? item.find("note") : item.find("freq");
      if (tone == item.end()) return fail(place, "missing \"note\" or \"freq\"");
      // Rests are recognised before pitch(), which would reject "-" as an unknown note. A rest
      // also ignores "to".
      out.rest = *tone == "-";
      if (!out.rest && !pitch(*tone, place, out.freq)) return false;
      // Equal start and end pitches mean no glide.
      out.freqEnd = out.freq;
      if (auto to = item.find("to"); to != item.end() && !out.rest && !pitch(*to, place + ".to", out.freqEnd))
        return false;
    } else if (item == "-") {
      out.rest = true;
    } else {
      if (!pitch(item, place, out.freq)) return false;
      out.freqEnd = out.freq;
    }
    // Rests get a length as well, since they take up time: 2 steps of 0.25 s last 0.5 s.
    out.length = steps * step;
    return true;
  }

  bool notes(const json& layer, const std::string& place, SoundRecipe::Layer& out) {
    if (layer.contains("freq") || layer.contains("duration") || layer.contains("to"))
      return fail(place, "give either \"notes\" with \"step\", or \"freq\" with \"duration\"");
    double step = 0;
    if (!layer.contains("step")) return fail(place, "\"notes\" needs \"step\" (seconds per step)");
    if (!number(layer, "step", place, 0.001, kMaxSeconds, step)) return false;
    // Indexing a const object requires the key to exist; layer() calls this method only when
    // "notes" is present.
    const json& list = layer["notes"];
    if (!list.is_array() || list.empty()) return fail(place + ".notes", "expected a list of notes");
    for (size_t i = 0; i < list.size(); ++i) {
      SoundRecipe::Note n;
      if (!note(list[i], place + ".notes[" + std::to_string(i) + "]", step, n)) return false;
      out.notes.push_back(n);
    }
    return true;
  }

  // The short form of a layer: one note whose length is given directly in seconds.
  bool tone(const json& layer, const std::string& place, SoundRecipe::Layer& out) {
    SoundRecipe::Note n;
    if (!layer.contains("duration")) return fail(place, "missing \"duration\" (or \"notes\")");
    if (!number(layer, "duration", place, 0.001, kMaxSeconds, n.length)) return false;
    // Noise may omit "freq"; the pitch then stays 0 and Synth draws a new random value for every
    // sample.
    if (auto f = layer.find("freq"); f != layer.end()) {
      if (!pitch(*f, place + ".freq", n.freq)) return false;
    } else if (out.wave != SoundRecipe::Wave::Noise) {
      return fail(place, "missing \"freq\"");
    }
    n.freqEnd = n.freq;
    if (auto to = layer.find("to"); to != layer.end()) {
      // The glide factor is computed from freqEnd / freq, so a start pitch of 0 would divide by
      // zero.
      if (n.freq == 0) return fail(place + ".to", "a sweep needs \"freq\"");
      if (!pitch(*to, place + ".to", n.freqEnd)) return false;
    }
    out.notes.push_back(n);
    return true;
  }

  bool layer(const json& value, const std::string& place, size_t index, SoundRecipe::Layer& out) {
    if (!onlyKeys(value, place,
                  {"wave", "start", "gain", "duty", "lowpass", "highpass", "envelope", "tremolo", "vibrato",
                   "freq", "to", "duration", "notes", "step", "repeat", "seed"}))
      return false;
    // The default seed follows the layer's position (1, 2, 3...), so that several noise layers do
    // not play identical noise.
    out.seed = static_cast<unsigned>(index) + 1;
    int seed = static_cast<int>(out.seed);
    // The wave is read first because tone() needs it to decide whether "freq" may be missing.
    bool ok = wave(value, place, out.wave) && number(value, "start", place, 0, kMaxSeconds, out.start) &&
              number(value, "gain", place, 0, 8, out.gain) &&
              number(value, "duty", place, 0.01, 0.99, out.duty) &&
              number(value, "lowpass", place, 0, kMaxFrequency, out.lowpass) &&
              number(value, "highpass", place, 0, kMaxFrequency, out.highpass) &&
              envelope(value, place, out.envelope) && modulation(value, "tremolo", place, out.tremolo) &&
              modulation(value, "vibrato", place, out.vibrato) &&
              integer(value, "repeat", place, 1, 1000, out.repeat) &&
              integer(value, "seed", place, 1, 1 << 30, seed);
    if (!ok) return false;
    out.seed = static_cast<unsigned>(seed);
    if (!(value.contains("notes") ? notes(value, place, out) : tone(value, place, out))) return false;
    // Needs the notes, start and repeat together: 10 notes of 0.5 s repeated 30 times pass every
    // single check but last 150 s.
    if (out.duration() > kMaxSeconds) return fail(place, "lasts longer than 120 s");
    return true;
  }
};

}  // namespace

// The start delay counts once, not per repeat: start 0.5, notes of 2 s in all and repeat 3 give
// 6.5 s.
double SoundRecipe::Layer::duration() const {
  double one = 0;
  for (const Note& n : notes) one += n.length;
  return start + one * repeat;
}

// Layers sound together, so the latest end counts, not the sum.
double SoundRecipe::duration() const {
  double end = 0;
  for (const Layer& l : layers) end = std::max(end, l.duration());
  return end;
}

std::optional<SoundRecipe> SoundRecipe::parse(const nlohmann::json& recipe, std::string& error) {
  Reader r;
  SoundRecipe out;
  if (!r.onlyKeys(recipe, "recipe", {"gain", "layers"}) || !r.number(recipe, "gain", "", 0, 8, out.gain)) {
    error = r.error;
    return std::nullopt;
  }
  auto layers = recipe.find("layers");
  if (layers == recipe.end() || !layers->is_array() || layers->empty()) {
    error = "layers: expected a list of at least one layer";
    return std::nullopt;
  }
  for (size_t i = 0; i < layers->size(); ++i) {
    // A fresh layer each time, so no value carries over from the one before.
    Layer layer;
    if (!r.layer((*layers)[i], "layers[" + std::to_string(i) + "]", i, layer)) {
      error = r.error;
      return std::nullopt;
    }
    out.layers.push_back(std::move(layer));
  }
  return out;
}

std::optional<SoundRecipe> SoundRecipe::load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json recipe;
  try {
    // The parser is given the path, so its message is passed on unchanged; only faults found by
    // parse() get the path put in front below.
    recipe = JsonFile::parse(text.str(), path);
  } catch (const ContentError& e) {
    error = e.what();
    return std::nullopt;
  }
  std::optional<SoundRecipe> parsed = parse(recipe, error);
  if (!parsed) error = path + ": " + error;
  return parsed;
}

// Counts semitones from C, then converts relative to A4. For "Eb3", E is 4, the flat makes it 3,
// and (3 + 1) * 12 + 3 = 51 gives about 155.6 Hz.
double SoundRecipe::noteFrequency(const std::string& name) {
  static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2) return 0;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return 0;
  int semitone = kSemitone[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#')
    ++semitone, ++i;
  else if (name[i] == 'b')
    --semitone, ++i;
  std::string octave = name.substr(i);
  // At most two characters, such as "4", "10" or "-1", which keeps std::stoi within range.
  if (octave.empty() || octave.size() > 2) return 0;
  size_t digits = octave[0] == '-' ? 1 : 0;
  // A lone minus sign has no digits and would make std::stoi throw.
  if (digits == octave.size()) return 0;
  for (size_t k = digits; k < octave.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(octave[k]))) return 0;
  // The semitone may be -1 or 12 here and then crosses the octave: "Cb4" becomes 59, the same as
  // "B3".
  int midi = (std::stoi(octave) + 1) * 12 + semitone;  // C4 is 60, A4 is 69
  // 135 is about 19912 Hz; one semitone more would exceed kMaxFrequency.
  if (midi < 0 || midi > 135) return 0;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace engine
