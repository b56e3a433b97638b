/*
 * Registers the shared scene fields and button methods by name, and gives derived controllers
 * helpers that tolerate unset hands and emitters.
 */
#include "frame/SceneController.h"

#include "frame/SoundSetting.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/ClassRegistry.h"

RESCUE_CLASS(SceneController) {
  RESCUE_FIELD(Settingpanel);
  RESCUE_FIELD(NextBtn).bound();
  RESCUE_FIELD(HandIndications);
  RESCUE_FIELD(particleSystem);
  RESCUE_FIELD(particleSystemTransform);
  RESCUE_FIELD(TaskParticle);
  RESCUE_FIELD(LevelParticle);
  RESCUE_METHOD(SettingPopUpOn);
  RESCUE_METHOD(Hand_IndicationMethod);
}

void SceneController::SettingPopUpOn() { SoundSetting::SettingPopUpOn(Settingpanel); }

void SceneController::Hand_IndicationMethod() { HintHands::hideAll(HandIndications); }

void SceneController::play(engine::ParticleEmitter* emitter) {
  if (emitter) emitter->play();
}

// Other hands keep their state, so moving to the next hint takes a call to hide the old one. With
// three hands, index -1 or 3 does nothing.
void SceneController::showHint(int index, bool shown) {
  if (index >= 0 && index < static_cast<int>(HandIndications.size()) && HandIndications[index])
    HandIndications[index]->setActive(shown);
}
