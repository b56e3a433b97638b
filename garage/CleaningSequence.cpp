/*
 * Runs one vehicle's cleaning as a chain of button presses and tween completions. The chain starts
 * in `begin`, which leads to the tool bar; a tool button then enters at `toolChosen`, which sends
 * the bar out, brings the tool and arms the objects through `arm`. The polish step branches off to
 * a colour bar, and `polishChosen` does its arming instead. `stepFinished` closes the loop by
 * bringing the bar back. The progress lives in the garage's own fields: the counter names the step
 * to choose next, and the tools and ticks are taken from the front of their lists.
 */
#include "garage/CleaningSequence.h"

#include <string>

#include "frame/ButtonSlide.h"
#include "frame/SoundManager.h"
#include "garage/GrageScript.h"
#include "garage/PlaceAreaIdScript.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/PresetAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace engine;

namespace {

/// A step that keeps the rate of the step before it.
constexpr float kKeepRate = -1;

using ObjectField = GameObject* GrageScript::*;

/// What differs between the four vehicles' cleanings.
struct VehicleCleaning {
  // Indexed like the tool buttons, 0 to 6; `kKeepRate` leaves the garage's rate as it stands.
  float rates[CleaningSequence::kSteps];              // fill per second of each step
  bool logsCounter = false;                           // the fire truck logs its counter on a tool button
  ObjectField truck = nullptr;                        // drives in; none: the vehicle is there at once
  // A garage field with the id of the preset that turns it; `begin` skips an empty pair.
  std::pair<ObjectField, const char*> tyres[3] = {};  // turning while it drives in
  Vec3 driveTo{};
  SoundManager::ClipField driveLoop = nullptr, idleLoop = nullptr;
};

// Rows follow the order of `Vehicle`: fire truck, car loader, water boat, helicopter. The last two
// name no truck, so `begin` goes straight to their tool bar.
const PerVehicle<VehicleCleaning> kVehicles{
    {.rates = {5.2f, 8.2f, 0.3f, 2, 2, 0.2f, 0.215f},
     .logsCounter = true,
     .truck = &GrageScript::FireTruck2,
     .tyres = {{&GrageScript::NewTire1, "Tire1"},
               {&GrageScript::NewTire2, "Tire2"},
               {&GrageScript::NewTire3, "Tire3"}},
     .driveTo = {-200, 52, 0},
     .driveLoop = &SoundManager::FireFighterCarHornSound,
     .idleLoop = &SoundManager::FireFightertruckIdealSound},
    {.rates = {5.2f, 8.2f, 0.3f, 2, kKeepRate, 0.2f, 0.215f},  // its foam keeps the soap's rate
     .truck = &GrageScript::CarloaderTruck2,
     .tyres = {{&GrageScript::LoaderTire1, "Tire1"}, {&GrageScript::LoaderTire2, "Tire2"}, {}},
     .driveTo = {-200, -62, 0},
     .driveLoop = &SoundManager::TruckSound},
    {.rates = {5.2f, 8.2f, 0.3f, 1.5f, 2, 0.2f, 0.215f}},
    {.rates = {5.2f, 8.2f, 0.3f, 3, 3, 0.23f, 0.215f}},
};

/// The objects each step arms, by the index of its tool button.
constexpr ObjectList* VehicleSet::*kStepObjects[CleaningSequence::kSteps] = {
    &VehicleSet::leaves, &VehicleSet::colouredDirt, &VehicleSet::greyDirt,    &VehicleSet::soapSpots,
    &VehicleSet::foam,   &VehicleSet::polishSpots,  &VehicleSet::polishToBuff};

// These places are local positions, since `slide` tweens with `localMove`.
constexpr Vec3 kBarIn{900, 0, 0};
constexpr Vec3 kBarOut{2900, 0, 0};
constexpr Vec3 kToolAtWork{750, -400, 0};
constexpr Vec3 kToolAtFoam{0, 165, 0};  // the water gun stands above the vehicle
constexpr Vec3 kToolGone{1900, 0, 0};
// One slide. A chosen tool is armed about a second after the press: half a second for the bar to
// leave, half for the tool to come.
constexpr float kSlideSeconds = 0.5f;
constexpr Vec2 kFoamCollider{150, 150};
constexpr Vec2 kBuffColliderOffset{-9.76f, 0};
constexpr Vec2 kBuffCollider{1277, 500};

const VehicleCleaning& differences(Vehicle vehicle) { return kVehicles[vehicle]; }

// A null list or an index outside it gives null, so callers need no bounds check. The pointer
// leads into the vector and goes stale once the list is changed.
template <class T>
T* item(std::vector<T>* list, int index) {
  if (!list || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
  return &(*list)[index];
}

// Null for an empty list and also for a null first entry.
GameObject* front(ObjectList* list) {
  GameObject** first = item(list, 0);
  return first ? *first : nullptr;
}

// Erasing shifts the list, so the next step's tool or tick becomes the front one.
void popFront(ObjectList* list) {
  if (list && !list->empty()) list->erase(list->begin());
}

template <class C>
void enable(GameObject* object, bool enabled) {
  if (C* c = object ? object->getComponent<C>() : nullptr) c->setEnabled(enabled);
}

void enableButton(ObjectList* buttons, int index) {
  if (GameObject** button = item(buttons, index)) enable<Button>(*button, true);
}

/// A new trigger box on an object that is armed for its step.
BoxCollider* addCollider(GameObject& object, Vec2 size, Vec2 offset = {}) {
  auto* box = object.addComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = size;
  box->offset = offset;
  return box;
}

}  // namespace

CleaningSequence::CleaningSequence(GrageScript& garage, Vehicle vehicle)
    : m_garage(&garage), m_vehicle(vehicle) {}

// Looked up anew on each call. The lists, the counter and the rate come as pointers into the
// garage, so a copy captured by a completion still sees later changes to them.
VehicleSet CleaningSequence::set() const { return m_garage->vehicle(m_vehicle); }

// With no object to move, `then` runs at once, so an unset bar or tool does not stall the
// sequence.
void CleaningSequence::slide(GameObject* object, Vec3 to, std::function<void()> then) const {
  if (!object) {
    if (then) then();
    return;
  }
  Tween& t = Tweens::localMove(object->transform(), to, kSlideSeconds).setEase(Ease::Linear);
  if (then) t.onComplete(std::move(then));
}

void CleaningSequence::begin() const {
  const VehicleCleaning& d = differences(m_vehicle);
  GameObject* truck = d.truck ? m_garage->*d.truck : nullptr;
  // Asks whether this kind of vehicle has a drive-in at all, not whether its object is set.
  if (!d.truck) return toolBarIn();
  std::vector<GameObject*> tyres;
  for (auto [field, preset] : d.tyres)
    if (field && m_garage->*field) {
      tyres.push_back(m_garage->*field);
      PresetAnimation::restartById(*tyres.back(), preset);
    }
  SoundManager::play(SoundManager::Channel::Loop, d.driveLoop);
  if (!truck) return;
  // The completion runs five seconds later, so it holds copies of the sequence and the tyres; `d`
  // may stay a reference because it points into the constant table.
  Tweens::localMove(truck->transform(), d.driveTo, 5)
      .setEase(Ease::Linear)
      .onComplete([self = *this, tyres, &d] {
        for (GameObject* tyre : tyres) PresetAnimation::pauseAll(*tyre);
        self.toolBarIn();
        // The driving loop is stopped before the idle one starts, as both use the same channel.
        SoundManager::stop(SoundManager::Channel::Loop);
        SoundManager::play(SoundManager::Channel::Loop, d.idleLoop);
      });
}

void CleaningSequence::toolBarIn() const {
  VehicleSet v = set();
  SoundManager::effect(&SoundManager::WoohSound);
  slide(v.toolBar, kBarIn, [v] {
    enableButton(v.toolButtons, 0);
    if (v.backBar) Tweens::scale(v.backBar->transform(), {1, 1, 1}, 1).setEase(Ease::Linear);
  });
}

void CleaningSequence::toolChosen() const {
  VehicleSet v = set();
  if (!v.counter) return;
  // Read once and passed on by value, so the whole press works on the same step.
  int step = *v.counter;
  if (differences(m_vehicle).logsCounter) Log::info("Counter1 Value :" + std::to_string(step));
  SoundManager::effect(&SoundManager::ClickSound);
  // The pressed button takes its finished look and is disabled, so it is not pressed again for
  // this step.
  if (GameObject** button = item(v.toolButtons, step)) {
    if (Sprite* done = item(v.doneButtonSprites, step))
      if (auto* image = *button ? (*button)->getComponent<Image>() : nullptr) image->sprite = *done;
    enable<Button>(*button, false);
  }
  slide(v.toolBar, kBarOut, [self = *this, step] { self.afterToolBarOut(step); });
}

void CleaningSequence::afterToolBarOut(int step) const {
  VehicleSet v = set();
  SoundManager::effect(&SoundManager::WoohSound);
  // No tool comes yet: the colour chosen on this bar leads to `polishChosen`, which brings it.
  if (step == kPolishStep) return slide(v.polishBar, kBarIn);
  Vec3 at = step == kFoamStep ? kToolAtFoam : kToolAtWork;
  // Armed by the counter as it is when the tool arrives.
  slide(front(v.tools), at, [self = *this, v] { self.arm(*v.counter); });
}

// Example: step 3 of the fire truck sets the rate to 2, enables the colliders of the soap spots
// and leaves the counter at 4. Step 4 of the car loader keeps the rate its step 3 set, also 2.
void CleaningSequence::arm(int step) const {
  VehicleSet v = set();
  if (step < 0 || step >= kSteps || step == kPolishStep || !v.rate) return;
  m_garage->showHand(v.cleaningHand());
  if (float rate = differences(m_vehicle).rates[step]; rate != kKeepRate) *v.rate = rate;
  for (GameObject* object : *(v.*kStepObjects[step])) {
    if (!object) continue;
    // Foam and buff objects get a new collider here, while the other steps switch on one the
    // object already has.
    if (step == kFoamStep) {
      addCollider(*object, kFoamCollider);
      if (auto* marker = object->getComponent<PlaceAreaIdScript>()) marker->placeAreaWork = ToolsWork::Fifth;
    } else if (step == kBuffStep) {
      addCollider(*object, kBuffCollider, kBuffColliderOffset);
    } else {
      enable<BoxCollider>(object, true);
    }
  }
  // Moved on when the step is armed, not when it is finished; `stepFinished` relies on this to
  // wake the next button. The last step has no next button, so the counter stays at 6.
  if (step != kBuffStep) *v.counter = step + 1;
}

// Takes the place of `arm` for step 5. An index outside the colours leaves the spots' sprites as
// they are but still arms them.
void CleaningSequence::polishChosen(int index) const {
  VehicleSet v = set();
  SoundManager::effect(&SoundManager::ClickSound);
  slide(v.polishBar, kBarOut);
  slide(front(v.tools), kToolAtWork, [self = *this, v, index] {
    self.m_garage->showHand(v.cleaningHand());
    Sprite* colour = item(v.polishColours, index);
    for (GameObject* spot : *v.polishSpots) {
      if (!spot) continue;
      enable<BoxCollider>(spot, true);
      if (auto* image = spot->getComponent<Image>(); image && colour) image->sprite = *colour;
    }
    *v.rate = differences(self.m_vehicle).rates[kPolishStep];
    *v.counter = kPolishStep + 1;
  });
}

void CleaningSequence::stepFinished() const {
  VehicleSet v = set();
  SoundManager::effect(&SoundManager::WoohSound);
  // The tool leaves the list only after its slide, as `front` must still find it. After step 0 the
  // first tick shows, the second tool is in front and button 1 wakes.
  slide(front(v.tools), kToolGone, [self = *this, v] {
    popFront(v.tools);
    if (GameObject* tick = front(v.ticks)) tick->setActive(true);
    popFront(v.ticks);
    // The button woken is the next step's: the counter already names it.
    self.slide(v.toolBar, kBarIn, [v] { enableButton(v.toolButtons, *v.counter); });
  });
}

// Unlike `stepFinished` it shows no tick and brings no bar back, as no step follows.
void CleaningSequence::complete() const {
  VehicleSet v = set();
  slide(front(v.tools), kToolGone, [self = *this, v] {
    popFront(v.tools);
    ButtonSlide::bringIn(self.m_garage->BackToLevelSelectionBtn);
    if (self.m_garage->LevelParticle) self.m_garage->LevelParticle->play();
    SoundManager::effect(&SoundManager::LevelCompleteSound1);
  });
}
