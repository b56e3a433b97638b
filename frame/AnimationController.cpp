/*
 * Carries out animation events in two ways: some act on components of the object this behaviour
 * sits on, others look up the hook implementers in that object's scene and call them. Nothing is
 * cached between events, so a scene without an implementer simply gets no hook call. The two crash
 * events also start sounds, with the one-off crash on the effect channel and the fire on a loop
 * channel.
 */
#include "frame/AnimationController.h"

#include "frame/ButtonSlide.h"
#include "frame/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"

using engine::GameObject;
using Channel = SoundManager::Channel;

RESCUE_CLASS(AnimationController) {
  RESCUE_METHOD(Character_Level_Complete);
  RESCUE_METHOD(OffObjAnimator_Method);
  RESCUE_METHOD(SpeedOfAnimator_Method);
  RESCUE_METHOD(PlayFirParticle_Method);
  RESCUE_METHOD(PlayFirParticle_Method2);
  RESCUE_METHOD(TireMethod);
  RESCUE_METHOD(AmbulanceStop);
  RESCUE_METHOD(Airplane_Crashed_Method);
}

// The template can be defined here, outside the header, because it is private and its uses are in
// this file.
template <class Hooks>
std::vector<Hooks*> AnimationController::controllers() const {
  return gameObject().scene().findComponents<Hooks>();
}

void AnimationController::Character_Level_Complete() {
  for (CharacterHooks* selection : controllers<CharacterHooks>())
    ButtonSlide::bringIn(selection->nextButton());
}

void AnimationController::OffObjAnimator_Method() {
  if (auto* animator = gameObject().getComponent<engine::Animator>()) animator->setEnabled(false);
  if (auto* button = gameObject().getComponent<engine::Button>()) button->setEnabled(true);
}

// The animator stays enabled with its speed at zero, unlike in OffObjAnimator_Method, and the
// button is left alone.
void AnimationController::SpeedOfAnimator_Method() {
  if (auto* animator = gameObject().getComponent<engine::Animator>()) animator->speed = 0;
}

void AnimationController::PlayFirParticle_Method() {
  burnCrashFires(true);
  SoundManager::play(Channel::Effect, &SoundManager::CarExplosionSound);
  SoundManager::play(Channel::OtherLoop1, &SoundManager::FireSound);
}

// Stops the emitters only; the fire sound is not touched here.
void AnimationController::PlayFirParticle_Method2() { burnCrashFires(false); }

void AnimationController::TireMethod() {
  for (CrashOpeningHooks* level : controllers<CrashOpeningHooks>()) level->Tire_Stop_Method();
}

// For each controller the tyres are stopped before its cut scene is started.
void AnimationController::AmbulanceStop() {
  for (CrashOpeningHooks* level : controllers<CrashOpeningHooks>()) {
    level->AmbulanceTire_Stop_Method();
    level->CutSceneMethod();
  }
}

void AnimationController::Airplane_Crashed_Method() {
  for (AirplaneCrashHooks* level : controllers<AirplaneCrashHooks>()) level->CutSceneMethod();
  SoundManager::play(Channel::Effect, &SoundManager::PlaneCrashSound1);
  SoundManager::play(Channel::OtherLoop1, &SoundManager::FireSound);
}

void AnimationController::burnCrashFires(bool play) {
  for (CrashOpeningHooks* level : controllers<CrashOpeningHooks>())
    for (GameObject* fire : level->crashFires()) {
      // Empty entries and objects without an emitter are passed over, so the remaining fires still
      // react.
      auto* emitter = fire ? fire->getComponent<engine::ParticleEmitter>() : nullptr;
      if (!emitter) continue;
      if (play)
        emitter->play();
      else
        emitter->stop();
    }
}
