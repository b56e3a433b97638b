#pragma once

#include <vector>

#include "frame/AnimationController.h"
#include "missions/MissionWithHints.h"

/// Level 2: a road accident. The opening shows a red car and a bus colliding
/// and an ambulance arriving; the child opens the ambulance, opens the red car,
/// drags the hurt girl onto the stretcher and, once the ambulance has left,
/// puts out the burning wreck with the fire truck's hose.
class Level2Code : public MissionWithHints, public AnimationController::CrashOpeningHooks {
 public:
  static Level2Code* instance;

  engine::GameObject* Level2Bg = nullptr;
  engine::GameObject* RedCar = nullptr;
  engine::GameObject* SilverBus = nullptr;
  engine::GameObject* FadeObj = nullptr;
  engine::GameObject* FireParticle1 = nullptr;
  engine::GameObject* FireParticle2 = nullptr;
  engine::GameObject* Tire1 = nullptr;
  engine::GameObject* Tire2 = nullptr;
  engine::GameObject* Tire3 = nullptr;
  engine::GameObject* Tire4 = nullptr;
  engine::GameObject* tire5 = nullptr;
  engine::GameObject* tire6 = nullptr;
  /// The opening (the crash), hidden when it ends; Level2Bg is the street shown after it.
  engine::GameObject* AnimObject = nullptr;
  engine::GameObject* WorkFireParticle1 = nullptr;
  engine::GameObject* WorkFireParticle2 = nullptr;
  engine::GameObject* Ambulance2 = nullptr;
  engine::GameObject* Door = nullptr;
  engine::GameObject* Stretcher = nullptr;
  engine::GameObject* RedCar2 = nullptr;
  /// What the opened red car shows: the hurt girl to drag onto the stretcher.
  engine::GameObject* RedCarObjects = nullptr;
  engine::GameObject* AmbeulanceTire1 = nullptr;
  engine::GameObject* AmbeulanceTire2 = nullptr;
  engine::GameObject* BackBarObj = nullptr;
  engine::GameObject* FrontBarObj = nullptr;
  engine::GameObject* UICanvas = nullptr;
  engine::GameObject* FireTruck = nullptr;
  engine::GameObject* FireTruckDoor = nullptr;
  std::vector<engine::GameObject*> FireObj;
  engine::ParticleEmitter* WaterParticle = nullptr;

  Level2Code() { Value = 200; }

  // Taps of the rescue.
  /// The ambulance's back door opens and the stretcher slides out.
  void AmbulanceMethod();
  /// The red car's door opens on the hurt girl.
  void RedCarMethod();
  /// The fire truck's door slides open and the progress bar slides in.
  void Door_Method();

  // The opening's animation events (through AnimationController).
  std::vector<engine::GameObject*> crashFires() override { return {FireParticle1, FireParticle2}; }
  void Tire_Stop_Method() override;
  void AmbulanceTire_Stop_Method() override;
  void CutSceneMethod() override;
  /// The opening's end: its animation goes and the street shows.
  void CutSceneEnd();

  /// After the crash: behind a fade the street shows, then the ambulance can be tapped.
  engine::Routine Delay1();
  /// The stretcher slides out of the opened ambulance; then the red car can be tapped.
  engine::Routine Delay2();
  /// The girl aboard: the stretcher goes in, the ambulance drives off and the fire truck comes.
  engine::Routine Delay3();
  /// Sends the ambulance off (Delay3), as the girl on the stretcher does.
  void AmbulanceDone_Method();
  /// Every fire out: confetti, the cheer, the controls go and Next slides in.
  void DoneSceneMethod();

 protected:
  std::vector<StopPointRule> stopPoints() override;
  std::vector<FireRule> fireRules() override;
  std::vector<ContactRule> contactRules() override;

 private:
  /// The hurt girl dropped on her place on the stretcher.
  void girlOnStretcher(engine::GameObject& place, engine::GameObject& girl);
  static void playEmitter(engine::GameObject* object);
};
