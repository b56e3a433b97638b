#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

/// A pointing hand that shows the child what to do: its motion (a nod over a
/// button, a drag from a tool) starts with the fingertip on `StartsOn` and ends
/// on `PointsAt`. The scene's `HintGuide` hears when the hand is shown or hidden.
/// Both may name alternatives where the scene varies (the boy or the girl, the
/// house the truck stands at): the motion starts and ends on one of those shown.
/// Where the dragged thing works through a part away from the finger (the hose's
/// water), that part, `Carries`, is what must end on `PointsAt`.
class HintHand : public engine::Behaviour {
 public:
  /// What the motion ends on: the button to tap, the fire or the place to drag to.
  std::vector<engine::GameObject*> PointsAt;
  /// What the motion starts on, the thing to touch (a tool to drag); empty: `PointsAt`.
  std::vector<engine::GameObject*> StartsOn;
  /// The part of the dragged thing that does the work, when it is not where the finger holds it
  /// (the hose's water): its centre, carried along with the finger, must end on `PointsAt`.
  engine::GameObject* Carries = nullptr;
  /// Lays the drag out from where what it names stands, frame by frame, in place of the hand's own
  /// rest and motion: from the centre of the shown `StartsOn` to where the carried part (or the
  /// fingertip) is on the centre of the shown `PointsAt`. A tap (no `StartsOn`) nods on that centre.
  bool Aims = false;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  /// The fingertip in world units at the start and at the end of the motion.
  engine::Vec2 motionStart() const;
  engine::Vec2 motionEnd() const;
  /// Where the motion takes the centre of `Carries` (the fingertip without it), as things stand now.
  engine::Vec2 carriedEnd() const;
  /// Whether the motion starts on `StartsOn` and takes the carried part (or the fingertip) onto
  /// `PointsAt`, as they stand now.
  bool onTarget() const;
  /// Whether showing the hand would show something: it, the thing to touch and the target can be seen.
  bool canShow() const;
  engine::GameObject* target() const { return shown(PointsAt); }
  engine::GameObject* touched() const { return StartsOn.empty() ? target() : shown(StartsOn); }
  /// Shows the hand and plays its motion from the start.
  void replay();
  /// An aiming hand lays its drag out from where what it names stands now, and stands where its
  /// drag has got to.
  void aim();
  /// "" or what is wrong with the settings.
  std::string check();

 private:
  /// The first of the alternatives that is shown, or null.
  static engine::GameObject* shown(const std::vector<engine::GameObject*>& alternatives);
  static bool anyShownContains(const std::vector<engine::GameObject*>& alternatives, engine::Vec2 world);
  /// The fingertip in world units with the hand at a local position and scale.
  engine::Vec2 fingertip(engine::Vec3 localPosition, engine::Vec3 localScale) const;
  /// The fingertip in the parent's space with the hand at its origin, at its rest scale.
  engine::Vec2 fingertipOffset() const;
  /// A world point in the space the hand moves in (its parent's).
  engine::Vec2 inParent(engine::Vec2 world) const;

  engine::Vec3 m_restPosition;
  engine::Vec3 m_restScale{1, 1, 1};
  // An aiming hand's drag: the move from its rest, and the time into the drag.
  engine::Vec3 m_aimedMove;
  float m_aimedClock = 0;
};
