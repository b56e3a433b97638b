#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/input/PointerInput.h"

class DraggableTool;
namespace engine {
class GameObject;
}

/// Tap-to-place for one draggable thing, beside its drag: a tap on the thing lifts it (its press
/// steps, and no release), a tap on one of its targets (or near it) glides it there in a straight
/// line, moved frame by frame as a finger would, so the same contacts fire; a tap anywhere else, a
/// second finger, the app leaving the foreground or the settings popup put it down (its release
/// steps). On its target the thing stays while the target is one: a placed thing goes with the
/// contact that placed it, a working one (a hose, a sponge) stays until its target is done and then
/// is let go, or stays lifted when that contact gave it somewhere further to go (a person picked up
/// goes on to a seat). A tap on the thing itself goes to the thing, which a finger then holds.
///
/// The targets of a thing, by one rule, the first source that names any:
/// 1. the contact handlers on the thing or its parts (`ContactTargets`), each part to its targets;
/// 2. the place its press shows (`DraggableTool::placeShownWhileHeld`);
/// 3. the scene's hint hands whose motion starts on the thing or a shown part of it: the shown
///    objects they point at, reached by what the hand carries (a hose's water), else by that part.
class TapToPlace : public engine::PointerGrab {
 public:
  /// Seconds of the glide to a target.
  static constexpr float kGlideSeconds = 0.6f;
  /// Canvas units around a target's rectangle within which a tap sends the thing there.
  static constexpr float kReach = 200;
  /// A lifted thing stands this much larger, so the child sees it is in hand.
  static constexpr float kLiftedScale = 1.12f;

  enum class State { Off, Lifted, Gliding, Working };

  /// A target and the part of the thing that must arrive on its centre.
  struct Aim {
    engine::GameObject* target;
    engine::GameObject* part;
  };

  explicit TapToPlace(DraggableTool& tool) : m_tool(tool) {}
  ~TapToPlace() override;
  TapToPlace(const TapToPlace&) = delete;
  TapToPlace& operator=(const TapToPlace&) = delete;

  State state() const { return m_state; }
  bool active() const { return m_state != State::Off; }
  /// Whether a tap that just ended on the thing lifts it: the switch is on, no other finger is down,
  /// no button of the thing takes the tap, and it has somewhere to go.
  bool liftsOnTap() const;
  void lift();
  /// Ends without the release steps: a finger took the thing, it was disabled, its scene goes.
  void end();
  /// Every frame: the glide, the work on the target.
  void update();

  /// The thing's targets now, by the rule above.
  std::vector<Aim> aims() const;
  /// The target the thing glides to or works on, or null.
  engine::GameObject* target() const;

  bool grabPointerDown(int id, engine::Vec2 screenPixels, int othersDown) override;
  void grabReleased() override;

 private:
  void glideTo(const Aim& aim);
  static void touchAfresh(engine::GameObject& part, engine::GameObject& target);
  /// The nearest target within reach (canvas units) of a screen point, if any.
  bool aimAt(engine::Vec2 screenPixels, Aim& found, float reach) const;
  /// Where the thing stands when its part is on the target's centre.
  bool endPoint(engine::Vec2& end) const;
  /// The target is no longer one (done, hidden): stay lifted for a new one, or let go.
  void targetDone();
  void putDown();
  void grab(bool on);

  DraggableTool& m_tool;
  State m_state = State::Off;
  engine::Ref<engine::GameObject> m_target, m_part;
  std::vector<engine::Ref<engine::GameObject>> m_targetsAtGlide;
  engine::Vec2 m_from;
  float m_clock = 0;
  engine::Vec3 m_restScale{1, 1, 1};
};
