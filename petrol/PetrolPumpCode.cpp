#include "petrol/PetrolPumpCode.h"

#include "platform/core/ClassRegistry.h"

PetrolPumpCode* PetrolPumpCode::instance = nullptr;

RESCUE_CLASS(PetrolPumpCode) {
  c.staticField("instance", &PetrolPumpCode::instance);
  c.field("Pipe1Objects", &PetrolPumpCode::Pipe1Objects);
  c.field("Pipe2Objects", &PetrolPumpCode::Pipe2Objects);
  c.field("Pipe3Objects", &PetrolPumpCode::Pipe3Objects);
  c.field("Pipe1pos", &PetrolPumpCode::Pipe1pos);
  c.field("Pipe2pos", &PetrolPumpCode::Pipe2pos);
  c.field("Pipe3pos", &PetrolPumpCode::Pipe3pos);
  c.field("Pipe1Rot", &PetrolPumpCode::Pipe1Rot);
  c.field("Pipe2Rot", &PetrolPumpCode::Pipe2Rot);
  c.field("Pipe3Rot", &PetrolPumpCode::Pipe3Rot);
}

void PetrolPumpCode::awake() { instance = this; }
