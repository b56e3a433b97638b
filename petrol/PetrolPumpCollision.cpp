#include "petrol/PetrolPumpCollision.h"

#include <functional>

#include "frame/LandingSparkle.h"
#include "frame/SoundManager.h"
#include "garage/GrageToolDrag.h"
#include "petrol/PetrolPumpCode.h"
#include "platform/core/ClassRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/Tweens.h"

using namespace engine;

RESCUE_CLASS(PetrolPumpCollision) { RESCUE_FIELD(_petrolWork); }

namespace {

/// How one nozzle lands: the inlet kind it fits, its place and move time, and the pump's next
/// step, called at once or when the move completes.
struct Landing {
  PetrolWork nozzle;
  PetrolWork inlet;
  GameObject* PetrolPumpCode::*object;
  Vec3 place;
  float seconds;
  void (PetrolPumpCode::*next)();
  bool nextAfterMove;
};

constexpr Landing kLandings[] = {
    {PetrolWork::First,
     PetrolWork::First,
     &PetrolPumpCode::PetrolNozzle,
     {-321, -450, 0},
     0.5f,
     &PetrolPumpCode::ApplyCanvas,
     false},
    {PetrolWork::Second,
     PetrolWork::Second,
     &PetrolPumpCode::WaterNozzle,
     {-398, -294, 0},
     0.5f,
     &PetrolPumpCode::ApplyCanvas2,
     false},
    {PetrolWork::Thired,
     PetrolWork::First,
     &PetrolPumpCode::PetrolNozzle2,
     {-308, -495, 0},
     0,
     &PetrolPumpCode::Car_Truck_Loader_ApplyCanvas,
     true},
    {PetrolWork::Forth,
     PetrolWork::First,
     &PetrolPumpCode::PetrolNozzle3,
     {-340, -284, 0},
     0,
     &PetrolPumpCode::Helicopter_ApplyCanvas,
     true},
};

}  // namespace

void PetrolPumpCollision::onTriggerEnter(GameObject& other) {
  PetrolPumpCode* pump = PetrolPumpCode::instance;
  auto* marker = other.getComponent<PlaceAreaIdScript>();
  // A landed nozzle has lost its trigger: a contact reported in the step it landed in is stale.
  if (!pump || !marker || !gameObject().getComponent<BoxCollider>()) return;
  for (const Landing& row : kLandings) {
    if (row.nozzle != _petrolWork) continue;
    if (marker->_petrolWork != row.inlet) return;

    SoundManager::effect(&SoundManager::SparePatsPlaceSounds);
    LandingSparkle::play(pump->particleSystem, pump->particleSystemTransform, other, transform().position());
    // Lands once: no more dragging, no second landing. Disabling the tool ends the drag at once,
    // without its release steps; the removal itself waits for the end of the frame.
    GameObject& self = gameObject();
    if (auto* tool = self.getComponent<GrageToolDrag>()) {
      tool->setEnabled(false);
      self.destroyComponent(tool);
    }
    if (auto* box = self.getComponent<BoxCollider>()) self.destroyComponent(box);

    GameObject* nozzle = pump->*row.object;
    std::function<void()> next = [pump, step = row.next] { (pump->*step)(); };
    if (!row.nextAfterMove) next();
    if (!nozzle) return;
    // Its place is upright in the inlet, however it was turned when it touched.
    Tweens::rotate(nozzle->transform(), {0, 0, 0}, row.seconds).setEase(Ease::Linear);
    Tween& move = Tweens::localMove(nozzle->transform(), row.place, row.seconds).setEase(Ease::Linear);
    if (row.nextAfterMove) move.onComplete(next);
    return;
  }
}
