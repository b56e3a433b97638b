#include "frame/AnimationController.h"

#include "frame/ControllerRef.h"
#include "frame/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"

using engine::Component;
using engine::GameObject;

RESCUE_CLASS(AnimationController) {
  c.method("Character_Level_Complete", &AnimationController::Character_Level_Complete);
  c.method("OffObjAnimator_Method", &AnimationController::OffObjAnimator_Method);
  c.method("SpeedOfAnimator_Method", &AnimationController::SpeedOfAnimator_Method);
  c.method("PlayFirParticle_Method", &AnimationController::PlayFirParticle_Method);
  c.method("PlayFirParticle_Method2", &AnimationController::PlayFirParticle_Method2);
  c.method("TireMethod", &AnimationController::TireMethod);
  c.method("AmbulanceStop", &AnimationController::AmbulanceStop);
  c.method("Airplane_Crashed_Method", &AnimationController::Airplane_Crashed_Method);
}

namespace {
Component* level2() { return ControllerRef::find("Level2Code", "instance"); }
Component* level4() { return ControllerRef::find("Level4Code", "Instance"); }
}  // namespace

void AnimationController::Character_Level_Complete() {
  Component* selection = ControllerRef::find("CharacterSelection", "Instance");
  if (GameObject* next = ControllerRef::object(selection, "NextBtn"))
    engine::Tweens::anchoredMove(next->transform(), {859, -402}, 0.5f).setEase(engine::Ease::Linear);
}

void AnimationController::OffObjAnimator_Method() {
  if (auto* animator = gameObject().getComponent<engine::Animator>()) animator->setEnabled(false);
  if (auto* button = gameObject().getComponent<engine::Button>()) button->setEnabled(true);
}

void AnimationController::SpeedOfAnimator_Method() {
  if (auto* animator = gameObject().getComponent<engine::Animator>()) animator->speed = 0;
}

void AnimationController::PlayFirParticle_Method() {
  playLevel2Fire(true);
  if (SoundManager* sound = SoundManager::instance) {
    sound->PlayEffect(sound->CarExplosionSound);
    sound->PlayOtherLoop1(sound->FireSound);
  }
}

void AnimationController::PlayFirParticle_Method2() { playLevel2Fire(false); }

void AnimationController::TireMethod() { ControllerRef::call(level2(), "Tire_Stop_Method"); }

void AnimationController::AmbulanceStop() {
  Component* level = level2();
  ControllerRef::call(level, "AmbulanceTire_Stop_Method");
  ControllerRef::call(level, "CutSceneMethod");
}

void AnimationController::Airplane_Crashed_Method() {
  ControllerRef::call(level4(), "CutSceneMethod");
  if (SoundManager* sound = SoundManager::instance) {
    sound->PlayEffect(sound->PlaneCrashSound1);
    sound->PlayOtherLoop1(sound->FireSound);
  }
}

void AnimationController::playLevel2Fire(bool play) {
  Component* level = level2();
  for (const char* field : {"FireParticle1", "FireParticle2"}) {
    GameObject* o = ControllerRef::object(level, field);
    auto* emitter = o ? o->getComponent<engine::ParticleEmitter>() : nullptr;
    if (!emitter) continue;
    if (play)
      emitter->play();
    else
      emitter->stop();
  }
}
