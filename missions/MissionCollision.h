#pragma once

#include "platform/core/Behaviour.h"

class MissionScript;

/// The contact handler shared by the missions, placed on the stop-point
/// trigger and on the water trigger. It decides by its own object's name or
/// tag and hands the contact to its level's controller (`controller()`).
class MissionCollision : public engine::Behaviour {
 public:
  void onTriggerEnter(engine::GameObject& other) override;
  void onTriggerStay(engine::GameObject& other, float stepTime) override;
  void onTriggerExit(engine::GameObject& other) override;

 protected:
  /// The level's controller through its static self pointer; null outside its scene.
  virtual MissionScript* controller() const = 0;
  bool isWater() const;
};

/// A level's contact handler in one line: the controller is the level's self pointer.
///   class Level1CollisionScript : public MissionCollisionOf<&Level1Script::instance> {};
template <auto* Self>
class MissionCollisionOf : public MissionCollision {
 protected:
  MissionScript* controller() const override { return *Self; }
};
