#pragma once

#include <string_view>

#include "frame/SoundManager.h"
#include "garage/VehicleSet.h"

/// What a garage cleaning tool does to its vehicle while held, one row per
/// tool, found by the tool object's name. The garage controller picks the
/// vehicle by the tool's `Level` and runs the row on press and on release.
struct ToolEffect {
  std::string_view tool;                              // the tool object's name
  engine::GameObject* VehicleSet::*target = nullptr;  // the vehicle's effect object, if any
  const char* pressPreset = nullptr;                  // restarted on the target on press
  const char* releasePreset = nullptr;                // restarted on the target on release
  bool pauseOnRelease = false;                        // the target's presets pause on release
  SoundManager::ClipField loop = nullptr;             // played on the loop channel while held
  bool animatesTool = false;                          // the tool's own animator runs while held
  bool triggerWhileHeld = false;                      // the target's box trigger is live while held

  /// The row of a tool object's name, or null for a tool without effect.
  static const ToolEffect* of(std::string_view toolName);

  /// Runs the press (held) or release (!held) side of the row.
  void run(engine::GameObject& toolObject, const VehicleSet& vehicle, bool held) const;
};
