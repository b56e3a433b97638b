#pragma once

#include "garage/PlaceAreaIdScript.h"
#include "platform/core/Behaviour.h"

/// The contact handler of a pump nozzle: when the nozzle touches an inlet of
/// its kind it lands there once (sound, sparkle, no more dragging, a slide
/// into its exact place) and the pump goes on with the refuelling. Other
/// objects and inlets of another kind are ignored.
class PetrolPumpCollision : public engine::Behaviour {
 public:
  /// The kind of inlet this nozzle lands on.
  PetrolWork _petrolWork = PetrolWork::First;

  void onTriggerEnter(engine::GameObject& other) override;
};
