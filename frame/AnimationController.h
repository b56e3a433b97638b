#pragma once

#include "platform/core/Behaviour.h"

/// Targets of the animation events that scene animations raise at set frames:
/// it sits on the animated object and acts on that object's animator and
/// button, or on the scene's controller through its static self pointer.
class AnimationController : public engine::Behaviour {
 public:
  /// Slides the character selection's Next button into view.
  void Character_Level_Complete();
  /// Stops this object's animator and makes its button work.
  void OffObjAnimator_Method();
  /// Freezes this object's animator at the current frame.
  void SpeedOfAnimator_Method();

  // Level 2's opening: the crash fire, the tyres flying off, the ambulance's stop.
  void PlayFirParticle_Method();
  void PlayFirParticle_Method2();
  void TireMethod();
  void AmbulanceStop();

  /// Level 4's airplane crash.
  void Airplane_Crashed_Method();

 private:
  static void playLevel2Fire(bool play);
};
