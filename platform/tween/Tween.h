#pragma once

#include <array>
#include <functional>
#include <optional>

#include "platform/tween/Ease.h"

namespace engine {

class Component;
class GameObject;
class RectTransform;

/// How a tween with several loops repeats: from the start each time; there
/// and back (each way one loop); or each loop going on from where the last
/// one ended by the same change.
enum class LoopType { Restart, Yoyo, Incremental };

/// The raw channels a tween animates (x, y, z; r, g, b, a; or one value).
using TweenValues = std::array<float, 4>;

/// What a tween belongs to: a transform, a component or an object (three
/// different targets, even on one object). Killing by target finds it by key,
/// and it dies when its object or component is destroyed.
struct TweenTarget {
  TweenTarget() = default;
  TweenTarget(RectTransform& transform);
  TweenTarget(Component& component);
  TweenTarget(GameObject& object);

  const void* key = nullptr;
  const GameObject* object = nullptr;
  const Component* component = nullptr;
};

class Tween;

/// A checked reference to a tween that may have ended: get() is null then.
struct TweenHandle {
  unsigned long id = 0;
  Tween* get() const;
  explicit operator bool() const { return get() != nullptr; }
};

/// One animated value: from the property's value when the tween starts to an
/// end value, over a duration, shaped by an ease. Made by the `Tweens`
/// functions and owned by the TweenSystem; the setters return the tween so a
/// set-up reads as one chain. A `Tween&` stays valid at least until the end
/// of the next tween phase; keep a TweenHandle to reach a tween later.
///
/// Timing: a tween waits its delay (once, before the first loop), then reads
/// its start value, runs on-start, and plays its loops; on-complete runs after
/// the last loop (never for endless loops). Durations and delays count game
/// time, or real time with setIgnoreTimeScale. A tween made or restarted
/// during a frame first advances in the next frame's tween phase.
class Tween {
 public:
  using Callback = std::function<void()>;

  /// How a tween reads and writes its target's value.
  struct Property {
    std::function<TweenValues()> get;
    std::function<void(const TweenValues&)> set;
    int channels = 1;
    /// Degrees: an absolute end value is reached the shortest way round.
    bool angular = false;
    /// A jump: channel 1 (y) rises jumpPower above the straight path, jumps times.
    float jumpPower = 0;
    int jumps = 0;
  };

  Tween(TweenTarget target, Property property, TweenValues end, float duration);
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  /// The curve (default OutQuad).
  Tween& setEase(Ease ease);
  /// Seconds to wait before the first loop.
  Tween& setDelay(float seconds);
  /// Number of loops (-1: endless; 0 counts as 1) and how they repeat.
  Tween& setLoops(int loops, LoopType type = LoopType::Restart);
  /// The end value is an offset from the start value. Relative turns are made
  /// in full (a relative 360 is one whole turn).
  Tween& setRelative(bool relative = true);
  /// Counts real time, so the global time scale does not slow or stop it.
  Tween& setIgnoreTimeScale(bool ignore = true);
  /// With autoKill off a completed tween stays, so it can be restarted (default on).
  Tween& setAutoKill(bool autoKill);
  /// Starts from this value instead of reading the property.
  Tween& setStartValues(const TweenValues& start);
  /// Runs once, when the tween starts after its delay.
  Tween& onStart(Callback callback);
  /// Runs when the last loop ends, or when the tween is killed with completion.
  Tween& onComplete(Callback callback);

  void pause();
  /// Resumes a paused tween; a completed one stays complete.
  void play();
  /// Puts the value back to the start value (when it has one), plays again
  /// from the beginning and waits the delay again.
  void restart();
  /// Ends the tween where it is; with complete it first jumps to its end value
  /// and runs on-complete.
  void kill(bool complete = false);

  bool alive() const { return !m_killed; }
  bool complete() const { return m_complete; }
  bool paused() const { return m_paused; }
  /// Alive, not paused and not complete.
  bool playing() const { return !m_killed && !m_paused && !m_complete; }
  bool ignoresTimeScale() const { return m_ignoreTimeScale; }
  const TweenTarget& target() const { return m_target; }
  /// The value read when the tween started, once it has.
  std::optional<TweenValues> startValues() const;
  TweenHandle handle() const { return {m_id}; }
  unsigned long id() const { return m_id; }

  /// Moves the tween on by seconds of its own clock (the tween phase calls this).
  void advance(float seconds);
  /// True while the tween must not advance in frame `frame`.
  bool heldIn(long frame) const { return frame <= m_holdFrame; }

 private:
  void capture();
  void finish();
  TweenValues valueAt(long loop, float t) const;
  void apply(long loop, float t);
  long lastLoop() const;

  TweenTarget m_target;
  Property m_property;
  TweenValues m_end;  // as given (an offset when relative)
  TweenValues m_from{}, m_to{};
  std::optional<TweenValues> m_presetStart;
  float m_duration;
  Ease m_ease = kDefaultEase;
  float m_delay = 0, m_delayLeft = 0;
  int m_loops = 1;
  LoopType m_loopType = LoopType::Restart;
  bool m_relative = false, m_ignoreTimeScale = false, m_autoKill = true;
  Callback m_onStart, m_onComplete;
  double m_elapsed = 0;  // seconds played since the first loop began
  bool m_started = false, m_complete = false, m_paused = false, m_killed = false;
  long m_holdFrame;
  unsigned long m_id;
};

}  // namespace engine
