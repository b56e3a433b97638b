#pragma once

#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

/// The SDL_mixer output: one mixer channel per sounding voice. Channels are
/// handed out and taken back by the caller, so a finished channel is never
/// reused while its owner still refers to it.
class MixerDevice {
 public:
  MixerDevice() = default;
  ~MixerDevice();
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;

  /// Opens the default output; on failure says why in error and stays closed.
  bool open(std::string& error);
  void close();
  bool isOpen() const { return m_open; }
  int sampleRate() const { return m_rate; }

  /// Converts mono samples (-1..1 at sampleRate()) to the device's format.
  Mix_Chunk* makeChunk(const std::vector<float>& samples) const;
  static void freeChunk(Mix_Chunk* chunk);

  /// Starts chunk on a free channel; -1 when none could start.
  int play(Mix_Chunk* chunk, bool loop, float volume);
  void setVolume(int channel, float volume);
  /// Halts the channel and makes it free again.
  void stop(int channel);
  /// Frees a channel whose sound has ended, without cutting its last samples.
  void release(int channel);
  void pauseAll(bool paused);

 private:
  int freeChannel();

  bool m_open = false;
  int m_rate = 0;
  std::vector<bool> m_owned;
};

}  // namespace engine
