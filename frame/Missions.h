#pragma once

#include <span>
#include <string>
#include <string_view>

#include "frame/Vehicle.h"

/// One rescue mission as the rest of the game sees it.
struct Mission {
  int number;              // its button's argument on the level map; `GameManager.SelectedLevel`
  std::string_view scene;  // the mission's scene
  Vehicle vehicle;         // repaired before the mission and washed after it
  bool viaPump;            // the petrol pump comes between the dress-up and the mission
  bool unlocksNext;        // its return to the garage unlocks the lowest locked slot
  int cover;               // its lock cover on the level map (index into `LevelUnlock`), -1: none
};

/// The game's missions, one row each. The garage, the dress-up, the pump, the
/// mission frame and the level map read what a mission needs from here, so a
/// new mission is a new row (and its scene).
class Missions {
 public:
  static std::span<const Mission> all();
  /// The mission of a number, or null.
  static const Mission* find(int number);
  /// The mission chosen on the level map; null, with a log line for `subsystem`, when
  /// there is no mission of that number (none chosen yet, or a number of no mission).
  static const Mission* chosen(std::string_view subsystem);
  /// The mission played in a scene, or null.
  static const Mission* ofScene(std::string_view scene);

  /// Saved unlock slots: one per mission, "UnlockedLevels0" upward.
  static int unlockSlots();
  static std::string unlockKey(int slot);
};
