#pragma once

#include "platform/core/Behaviour.h"

/// Garage work of a contact handler, and of the place or object it works on.
enum class ToolsWork { First = 0, Second, Thired, Forth, Fifth, Sixth, Seventh, Eighth, Ninth, Tenth };
/// Dress-up pieces: a cap piece, a uniform piece, the finished cap, the finished uniform.
enum class UniformWork { First = 0, Second = 1, Thired = 2, Forth = 3 };
/// Refuelling: the nozzle's kind, and the inlet kind it fits.
enum class PetrolWork { First = 0, Second = 1, Thired = 2, Forth = 3 };

/// Marks a scene object (usually one with a trigger) as the place of a step.
/// Contact handlers compare the field of their own kind with their own work;
/// the marker itself does nothing.
class PlaceAreaIdScript : public engine::Behaviour {
 public:
  /// The last marker that started; nothing reads it.
  static PlaceAreaIdScript* instance;

  ToolsWork placeAreaWork = ToolsWork::First;
  UniformWork _uniFormPlace = UniformWork::First;
  PetrolWork _petrolWork = PetrolWork::First;
};
