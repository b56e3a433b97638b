#pragma once

#include "platform/core/Behaviour.h"

namespace engine {
class ParticleEmitter;
class AudioSource;
}  // namespace engine

/// A fire that goes out while something tagged "Water" touches it: its
/// flames shrink step by step, then a sparkle burst and a pop.
class DemoFireSpot : public engine::Behaviour {
 public:
  engine::ParticleEmitter* flames = nullptr;
  engine::ParticleEmitter* sparkle = nullptr;
  engine::AudioSource* sound = nullptr;
  float health = 1;
  /// Health lost per second of contact.
  float putOutRate = 1;

  void onTriggerEnter(engine::GameObject& other) override;
  void onTriggerStay(engine::GameObject& other, float stepTime) override;
  void onTriggerExit(engine::GameObject& other) override;
  bool isOut() const { return health <= 0; }
};
