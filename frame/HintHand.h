#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

/// A pointing hand that shows the child what to do: its motion (a nod over a
/// button, a drag from a tool) starts with the fingertip on `StartsOn` and ends
/// on `PointsAt`. The scene's `HintGuide` hears when the hand is shown or hidden.
/// Both may name alternatives where the scene varies (the boy or the girl, the
/// house the truck stands at): the motion starts and ends on one of those shown.
class HintHand : public engine::Behaviour {
 public:
  /// What the motion ends on: the button to tap, the fire or the place to drag to.
  std::vector<engine::GameObject*> PointsAt;
  /// What the motion starts on, the thing to touch (a tool to drag); empty: `PointsAt`.
  std::vector<engine::GameObject*> StartsOn;

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  /// The fingertip in world units at the start and at the end of the motion.
  engine::Vec2 motionStart() const;
  engine::Vec2 motionEnd() const;
  /// Whether the motion starts on `StartsOn` and ends on `PointsAt`, as they stand now.
  bool onTarget() const;
  /// Whether showing the hand would show something: it, the thing to touch and the target can be seen.
  bool canShow() const;
  engine::GameObject* target() const { return shown(PointsAt); }
  engine::GameObject* touched() const { return StartsOn.empty() ? target() : shown(StartsOn); }
  /// Shows the hand and plays its motion from the start.
  void replay();
  /// "" or what is wrong with the settings.
  std::string check();

 private:
  /// The first of the alternatives that is shown, or null.
  static engine::GameObject* shown(const std::vector<engine::GameObject*>& alternatives);
  static bool anyShownContains(const std::vector<engine::GameObject*>& alternatives, engine::Vec2 world);
  /// The fingertip in world units with the hand at a local position and scale.
  engine::Vec2 fingertip(engine::Vec3 localPosition, engine::Vec3 localScale) const;

  engine::Vec3 m_restPosition;
  engine::Vec3 m_restScale{1, 1, 1};
};
