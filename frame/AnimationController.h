#pragma once

#include <vector>

#include "platform/core/Behaviour.h"

/// Targets of the animation events that scene animations raise at set frames:
/// it sits on the animated object and acts on that object's animator and
/// button, or on the scene's controller through one of the hooks below, which
/// that controller implements and the events find in the active scene.
class AnimationController : public engine::Behaviour {
 public:
  /// The character selection: its Next button comes in when the dressed character's animation ends.
  class CharacterHooks {
   public:
    virtual engine::GameObject* nextButton() = 0;
    virtual ~CharacterHooks() = default;
  };

  /// Level 2's crash opening: the crash fire, the tyres flying off, the ambulance's stop.
  class CrashOpeningHooks {
   public:
    /// The scene objects whose particle emitters burn after the crash.
    virtual std::vector<engine::GameObject*> crashFires() = 0;
    virtual void Tire_Stop_Method() = 0;
    virtual void AmbulanceTire_Stop_Method() = 0;
    virtual void CutSceneMethod() = 0;
    virtual ~CrashOpeningHooks() = default;
  };

  /// Level 4's opening: the airplane crash.
  class AirplaneCrashHooks {
   public:
    virtual void CutSceneMethod() = 0;
    virtual ~AirplaneCrashHooks() = default;
  };

  /// Slides the character selection's Next button into view.
  void Character_Level_Complete();
  /// Stops this object's animator and makes its button work.
  void OffObjAnimator_Method();
  /// Freezes this object's animator at the current frame.
  void SpeedOfAnimator_Method();

  // Level 2's opening.
  void PlayFirParticle_Method();
  void PlayFirParticle_Method2();
  void TireMethod();
  void AmbulanceStop();

  /// Level 4's airplane crash.
  void Airplane_Crashed_Method();

 private:
  /// The live implementers of a hook in the active scene.
  template <class Hooks>
  std::vector<Hooks*> controllers() const;
  void burnCrashFires(bool play);
};
