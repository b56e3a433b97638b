#pragma once

#include <functional>

#include "garage/VehicleSet.h"
#include "platform/core/Math.h"

class GrageScript;

/// The seven-step cleaning of one garage vehicle: it comes in, the tool bar
/// slides in, each tool button brings its tool and arms its step's objects,
/// each finished step sends the tool away and shows a tick, and after the last
/// the way back to level selection slides in. The four vehicles run the same
/// sequence with their own objects and a row of differences (rates, drive-in).
/// A small value: tween completions carry a copy of it.
class CleaningSequence {
 public:
  /// Steps by the index of their tool button.
  static constexpr int kSteps = 7;
  static constexpr int kPolishStep = 5;
  static constexpr int kFoamStep = 4;
  static constexpr int kBuffStep = 6;

  CleaningSequence(GrageScript& garage, Vehicle vehicle);

  /// The vehicle drives in (trucks) or is there at once, then the tool bar comes.
  void begin() const;
  /// The tool bar slides in; the first tool button wakes and the progress bar grows.
  void toolBarIn() const;
  /// The current step's tool button: the bar leaves, the tool comes and its objects are armed.
  void toolChosen() const;
  /// A polish colour chosen: every polish spot takes it and the polish step is armed.
  void polishChosen(int index) const;
  /// A step 0 to 5 is finished: the tool leaves, a tick shows, the bar comes back.
  void stepFinished() const;
  /// Step 6 is finished: the tool leaves and the way back slides in.
  void complete() const;

 private:
  VehicleSet set() const;
  void afterToolBarOut(int step) const;
  void arm(int step) const;
  void slide(engine::GameObject* object, engine::Vec3 to, std::function<void()> then = {}) const;

  GrageScript* m_garage;
  Vehicle m_vehicle;
};
