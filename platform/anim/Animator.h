#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"

namespace engine {

class AnimationSystem;
class GameObject;

/// Plays keyframed clips on its object and the objects below it, and calls
/// behaviour methods of its object at the clips' event times. A disabled
/// animator holds its pose; at speed 0 the pose freezes and no event fires.
/// Advanced once per frame on game time by the AnimationSystem.
class Animator : public Component {
 public:
  /// Clips by name; the format is in platform/anim/README.md. Read on first use.
  nlohmann::json clips;
  /// The clip the animator starts with; may stay empty when there is one clip.
  std::string defaultClip;
  /// Playback rate (1 = as authored).
  float speed = 1;

  /// Plays the named clip from its beginning; an unknown name is logged and ignored.
  void play(const std::string& clip);
  /// Plays the default clip from its beginning.
  void playDefault();

  /// The clip playing (or held), "" before the first frame.
  std::string currentClip() const;
  /// Seconds into the current pass of the clip.
  float time() const { return m_time; }
  /// Passes completed plus the fraction of the current one (1 when a one-shot clip has ended).
  float normalizedTime() const;
  /// True once a clip that does not loop has reached its end.
  bool finished() const { return m_finished; }

  /// Moves the play head by deltaTime seconds times speed, firing the events it
  /// passes (each once per pass, in time order), and writes the pose.
  void advance(float deltaTime);

  /// Checks the clips against the object tree: "" or what is wrong and where.
  std::string check();

  void onEnable() override;
  void onDisable() override;

 private:
  std::string loadClips();
  bool ready();
  void start(int clip);
  bool fireEvents(const AnimationClip& clip, float upTo, unsigned generation);
  void sendEvent(const AnimationClip::Event& event);
  bool running(unsigned generation) const;
  void applyPose();
  void applyTrack(const AnimationClip::Track& track);
  void reportOnce(const std::string& key, const std::string& message);

  std::vector<AnimationClip> m_clips;
  bool m_loaded = false;
  bool m_broken = false;
  int m_current = -1;
  float m_time = 0;
  int m_passes = 0;
  size_t m_nextEvent = 0;
  bool m_finished = false;
  unsigned m_generation = 0;  // changes with every play, so a running advance notices
  std::unordered_set<std::string> m_reported;
  AnimationSystem* m_system = nullptr;
};

}  // namespace engine
