#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/audio/SoundRecipe.h"

struct Mix_Chunk;
struct SDL_Thread;
#include "platform/core/FrameSystem.h"

namespace engine {

class Scene;
class AudioSource;
class MixerDevice;
class Synth;

/// The clips of the game, synthesised from recipes, and the clock and mixer
/// channels the audio sources play on. Without a device (headless, or none
/// opens) every source keeps the same state and nothing sounds.
class AudioSystem : public FrameSystem {
 public:
  explicit AudioSystem(Scene& scene);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// Chosen by main before the engine is made. Headless is the default, so
  /// tests and tools never open a device; a windowed run passes false.
  static void setHeadless(bool headless);
  static bool headless();
  /// True once the sound device is open (see openDevice).
  bool hasDevice() const;
  /// Opens the sound device on a worker thread, which then renders the clips added so far for
  /// it; until it is ready the game goes on silently (a loop started meanwhile sounds once it is).
  /// The launcher calls it once the window is up, so that start-up waits for neither; else the
  /// first frame or waitForClips does. Does nothing headless or when already asked.
  void openDevice();

  /// Reads every DIR/*.json recipe as a clip named after its file (with a
  /// device also renders it). Bad recipes are logged with file and place.
  /// Returns the number of clips read.
  int loadRecipes(const std::string& dir);
  using NamedRecipe = std::pair<std::string, SoundRecipe>;
  /// Adds or replaces clips. Their lengths are known at once; with a device their
  /// samples are rendered on a worker thread (on all cores), so start-up does not
  /// wait for them: a loop started before its samples are ready starts sounding
  /// when they are, a one-shot that early stays silent.
  void addClips(const std::vector<NamedRecipe>& recipes);
  /// Waits until the device is open and every clip added so far can sound (tests, tools).
  void waitForClips();
  /// True when the clip's samples are on the mixer.
  bool clipSounds(const std::string& name) const;
  void addClip(const std::string& name, const SoundRecipe& recipe);
  bool hasClip(const std::string& name) const;
  /// Seconds a clip lasts; 0 for a clip with no recipe (logged once per name).
  double clipLength(const std::string& name);

  /// Real seconds the sources run on. It stands still while the app is in
  /// the background, when the mixer is paused too.
  double clock() const;

  /// Once a frame: frees the channels of finished sounds and applies field
  /// changes made directly on sources.
  void update() override;

  // For AudioSource: mixer channels (-1 without a device).
  int startChannel(const std::string& clip, bool loop, float volume);
  void setChannelVolume(int channel, float volume);
  void stopChannel(int channel);
  void releaseChannel(int channel);
  void attach(AudioSource& source);
  void detach(AudioSource& source);

  static AudioSystem* current();

 private:
  struct Clip {
    double length = 0;
    Mix_Chunk* chunk = nullptr;
  };
  static std::vector<std::vector<float>> renderAll(const Synth& synth,
                                                   const std::vector<NamedRecipe>& recipes);
  /// Hands finished samples to the mixer (main thread); wait: until they are finished.
  void takeRendered(bool wait);
  /// The opener's work: the device, then the waiting clips' samples at its rate.
  void openAndRender();
  void storeClip(const std::string& name, Clip clip);
  void setPaused(bool paused);
  void freeClips();

  std::unique_ptr<MixerDevice> m_device;
  bool m_wantDevice = false;              // windowed, and openDevice not yet called
  std::vector<NamedRecipe> m_waiting;     // added before the device opens
  std::unique_ptr<MixerDevice> m_opened;  // by the worker, not yet taken
  std::string m_openError;                // why the worker could not open one
  // The clips being rendered on the worker, and their samples once it is done.
  std::thread m_worker;
  SDL_Thread* m_opener = nullptr;  // opening the device, then rendering for it
  bool m_opening = false;          // from openDevice until its device (or its failure) is taken
  std::vector<NamedRecipe> m_rendering;
  std::vector<std::vector<float>> m_rendered;
  std::atomic<bool> m_renderDone{false};
  std::unordered_map<std::string, Clip> m_clips;
  std::unordered_set<std::string> m_reportedMissing;
  std::vector<AudioSource*> m_sources;
  double m_pausedTotal = 0, m_pausedAt = 0;
  bool m_paused = false;
  int m_pauseListener = 0;
};

}  // namespace engine
