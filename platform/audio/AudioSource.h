#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"

namespace engine {

class AudioSystem;

/// A sound player on a scene object: one main clip (played once or looping)
/// plus any number of overlapping one-shots. Whether it plays follows the
/// clips' lengths in real time, with or without an audio device. Every start
/// and stop is traced as `sound` {op, src: the object's name, clip}.
///
/// The fields are the scene's settings. Methods apply at once; a field
/// written directly takes effect at the end of the frame.
class AudioSource : public Component {
 public:
  AudioClip clip;
  bool loop = false;
  float volume = 1;
  bool mute = false;
  bool playOnAwake = false;

  /// Starts the clip from its beginning (again, if it plays).
  void play();
  /// Plays a clip once on top of whatever this source plays.
  void playOneShot(const AudioClip& shot, float volumeScale = 1);
  /// Silences the clip and every one-shot.
  void stop();
  /// Sets the clip. The same clip on a playing source plays on undisturbed; a
  /// different one on a playing source starts at once in its place; none stops it.
  void setClip(const AudioClip& next);
  void setVolume(float value);
  /// Muted sources keep playing silently, so unmuting resumes where they are.
  void setMute(bool value);

  bool isPlaying() const;
  const std::string& clipName() const { return clip.name; }
  float currentVolume() const { return volume; }
  bool isMuted() const { return mute; }

  void onEnable() override;
  void onDisable() override;

  /// The scene loader's check of the settings: "" or what is wrong.
  std::string check();
  /// Called by the audio system once a frame.
  void refresh();
  /// The audio system is going away.
  void detachSystem() { m_system = nullptr; }

 private:
  struct Voice {
    std::string clip;
    double start = 0, length = 0;
    bool loop = false;
    float scale = 1;
    int channel = -1;
  };
  AudioSystem* system() const;
  double now() const;
  bool sounding(const Voice& voice) const;
  Voice startVoice(const std::string& name, bool looping, float scale, const char* op);
  void endVoice(Voice& voice, bool cut);
  void applyVolume();
  /// Restarts the main voice with the clip field when they differ.
  void followClip();
  float effectiveVolume() const { return mute ? 0.0f : volume; }
  void trace(const char* op, const std::string& clipName) const;

  AudioSystem* m_system = nullptr;
  std::optional<Voice> m_main;
  std::vector<Voice> m_shots;
  float m_appliedVolume = 1;
  bool m_appliedMute = false;
};

}  // namespace engine
