#include "platform/audio/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 32;

void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(v & 0xff);
  out.push_back(v >> 8);
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

/// A 16-bit mono WAV image of the samples; the mixer converts it to the device format.
std::vector<uint8_t> wavImage(const std::vector<float>& samples, int rate) {
  auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out{'R', 'I', 'F', 'F'};
  out.reserve(44 + dataBytes);
  put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, static_cast<uint32_t>(rate));
  put32(out, static_cast<uint32_t>(rate * 2));
  put16(out, 2);
  put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put32(out, dataBytes);
  for (float s : samples)
    put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
  return out;
}

/// Linux without a sound card or a sound server has nowhere to play: asking ALSA anyway only fills
/// stderr with its own error lines. SDL_AUDIODRIVER or AUDIODEV in the environment means try anyway.
bool linuxHasNowhereToPlay() {
  namespace fs = std::filesystem;
  if (std::string(SDL_GetPlatform()) != "Linux") return false;
  if (std::getenv("SDL_AUDIODRIVER") || std::getenv("AUDIODEV") || std::getenv("PULSE_SERVER")) return false;
  std::error_code ec;
  for (fs::directory_iterator it("/dev/snd", ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().rfind("pcm", 0) == 0) return false;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime) return true;
  for (const char* server : {"pulse/native", "pipewire-0"})
    if (fs::exists(fs::path(runtime) / server, ec)) return false;
  return true;
}

// The SDL_mixer functions the device calls.
#define RESCUE_MIXER_FUNCTIONS(X)                                                                 \
  X(Mix_OpenAudio)                                                                                \
  X(Mix_QuerySpec) X(Mix_AllocateChannels) X(Mix_HaltChannel) X(Mix_CloseAudio) X(Mix_LoadWAV_RW) \
      X(Mix_FreeChunk) X(Mix_Playing) X(Mix_Volume) X(Mix_PlayChannelTimed) X(Mix_Pause) X(Mix_Resume)

struct MixerLibrary {
// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument names a member
#define RESCUE_MIXER_POINTER(name) decltype(&::name) name = nullptr;
  RESCUE_MIXER_FUNCTIONS(RESCUE_MIXER_POINTER)
#undef RESCUE_MIXER_POINTER
  std::string error;  // why it could not be loaded
};

MixerLibrary loadMixer() {
  MixerLibrary lib;
#ifdef RESCUE_MIXER_LIBRARY
  void* handle = SDL_LoadObject(RESCUE_MIXER_LIBRARY);
  if (!handle) {
    lib.error = SDL_GetError();
    return lib;
  }
#define RESCUE_MIXER_LOAD(name)                                                    \
  lib.name = reinterpret_cast<decltype(&::name)>(SDL_LoadFunction(handle, #name)); \
  if (!lib.name) lib.error = SDL_GetError();
  RESCUE_MIXER_FUNCTIONS(RESCUE_MIXER_LOAD)
#undef RESCUE_MIXER_LOAD
#else
#define RESCUE_MIXER_LINKED(name) lib.name = &::name;
  RESCUE_MIXER_FUNCTIONS(RESCUE_MIXER_LINKED)
#undef RESCUE_MIXER_LINKED
#endif
  return lib;
}

/// SDL_mixer. Where the build names its file (desktop Linux), it is loaded when a device first opens: the
/// library brings some fifty codec and sound-server libraries with it, which would otherwise all load before
/// main, also for runs that never open a device. Elsewhere it is linked in. Loaded once, on any thread.
const MixerLibrary& mixer() {
  static const MixerLibrary lib = loadMixer();
  return lib;
}

int mixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

MixerDevice::~MixerDevice() { close(); }

bool MixerDevice::open(std::string& error) {
  if (m_open) return true;
  if (linuxHasNowhereToPlay()) {
    error = "no sound card";
    return false;
  }
  const MixerLibrary& mix = mixer();
  if (!mix.error.empty()) {
    error = "no sound mixer: " + mix.error;
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (mix.Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  mix.Mix_QuerySpec(&frequency, &format, &channels);
  m_rate = frequency > 0 ? frequency : kRate;
  mix.Mix_AllocateChannels(kChannels);
  m_owned.assign(kChannels, false);
  m_open = true;
  return true;
}

void MixerDevice::close() {
  if (!m_open) return;
  mixer().Mix_HaltChannel(-1);
  mixer().Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  m_open = false;
  m_owned.clear();
}

Mix_Chunk* MixerDevice::makeChunk(const std::vector<float>& samples) const {
  if (!m_open || samples.empty()) return nullptr;
  std::vector<uint8_t> wav = wavImage(samples, m_rate);
  return mixer().Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
}

void MixerDevice::freeChunk(Mix_Chunk* chunk) {
  if (chunk) mixer().Mix_FreeChunk(chunk);
}

int MixerDevice::freeChannel() {
  for (size_t i = 0; i < m_owned.size(); ++i)
    if (!m_owned[i] && !mixer().Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
  // Every channel is taken: make more rather than cut a sound short.
  int first = static_cast<int>(m_owned.size());
  m_owned.resize(m_owned.size() * 2, false);
  mixer().Mix_AllocateChannels(static_cast<int>(m_owned.size()));
  return first;
}

int MixerDevice::play(Mix_Chunk* chunk, bool loop, float volume) {
  if (!m_open || !chunk) return -1;
  int channel = freeChannel();
  mixer().Mix_Volume(channel, mixVolume(volume));
  if (mixer().Mix_PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) return -1;
  m_owned[channel] = true;
  return channel;
}

void MixerDevice::setVolume(int channel, float volume) {
  if (m_open && channel >= 0) mixer().Mix_Volume(channel, mixVolume(volume));
}

void MixerDevice::stop(int channel) {
  if (!m_open || channel < 0 || channel >= static_cast<int>(m_owned.size())) return;
  mixer().Mix_HaltChannel(channel);
  m_owned[channel] = false;
}

void MixerDevice::release(int channel) {
  if (m_open && channel >= 0 && channel < static_cast<int>(m_owned.size())) m_owned[channel] = false;
}

void MixerDevice::pauseAll(bool paused) {
  if (!m_open) return;
  if (paused)
    mixer().Mix_Pause(-1);
  else
    mixer().Mix_Resume(-1);
}

}  // namespace engine
