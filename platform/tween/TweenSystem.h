#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/tween/Tween.h"

namespace engine {

class Scene;

/// Owns the tweens of the running engine and advances them once per frame,
/// after the resumed routines (the frame loop's Late stage calls update()).
///
/// Each tween advances by the frame's game time (Time::deltaTime(), so a time
/// scale of 0 freezes it, delay, start and completion included) or, when it
/// ignores the time scale, by the frame's real time. A tween made or restarted
/// during a frame makes its first advance in the next frame's tween phase; a
/// zero-duration tween therefore sets its end value and runs on-complete in
/// that next update. A tween dies with its target's object or component.
/// Callbacks may kill and make tweens freely: the phase runs over a copy of
/// the list, and killed tweens are freed only at the end of a tween phase.
class TweenSystem : public FrameSystem {
 public:
  explicit TweenSystem(Scene& scene);
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  /// Takes a new tween.
  Tween& add(std::unique_ptr<Tween> tween);
  /// The frame's tween phase.
  void update() override;

  /// Kills every tween of target (in the order they were made); with complete
  /// each first jumps to its end and runs on-complete. Returns how many.
  int kill(const TweenTarget& target, bool complete = false);
  /// Kills every tween, without completion.
  void killAll();
  /// True while target has a tween that is alive and not complete (paused ones count).
  bool isTweening(const TweenTarget& target) const;
  /// A live tween by id, or null.
  Tween* find(unsigned long id) const;
  /// Live tweens.
  size_t count() const;

  static TweenSystem* current();

 private:
  void killWhere(bool (*match)(const TweenTarget&, const void*), const void* what);
  void sweep();

  Scene& m_scene;
  std::vector<std::unique_ptr<Tween>> m_tweens;
  std::unordered_map<unsigned long, Tween*> m_byId;
  bool m_updating = false;
};

}  // namespace engine
