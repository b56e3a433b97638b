#pragma once

#include <vector>

#include "frame/HintHands.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace engine {
class ParticleEmitter;
}  // namespace engine

/// What the dress-up and the pump controllers share: hint hands shown one at a
/// time and hidden all at once, the settings popup, a Next button, and the
/// sparkle where a dragged thing lands.
class SceneController : public engine::Behaviour, public HintHands {
 public:
  engine::GameObject* Settingpanel = nullptr;
  engine::GameObject* NextBtn = nullptr;
  std::vector<engine::GameObject*> HandIndications;
  engine::ParticleEmitter* particleSystem = nullptr;
  engine::GameObject* particleSystemTransform = nullptr;
  engine::ParticleEmitter* TaskParticle = nullptr;
  engine::ParticleEmitter* LevelParticle = nullptr;

  /// Settings button: the shared settings popup.
  void SettingPopUpOn();
  /// Hides every hint hand.
  void Hand_IndicationMethod() override;
  /// Shows or hides one hint hand; an index without a hand is skipped.
  void showHint(int index, bool shown);

 protected:
  /// Switches a component of an object on or off; an unset object or a missing component is skipped.
  template <class C>
  static void enable(engine::GameObject* object, bool on = true) {
    if (auto* c = object ? object->getComponent<C>() : nullptr) c->setEnabled(on);
  }
  /// Plays an emitter, when there is one.
  static void play(engine::ParticleEmitter* emitter);
};
