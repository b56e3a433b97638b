#pragma once

#include "platform/core/OrderedSet.h"

#include "platform/core/FrameSystem.h"

namespace engine {

class Scene;
class Animator;
class ParticleEmitter;

/// Advances the animators and particle emitters of active objects once per
/// frame, on game time. Components join while active and enabled.
class AnimationSystem : public FrameSystem {
 public:
  explicit AnimationSystem(Scene& scene);
  ~AnimationSystem();
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  /// Animators first (their events may start emitters), then emitters.
  void update() override;

  void add(Animator* animator);
  void remove(Animator* animator);
  void add(ParticleEmitter* emitter);
  void remove(ParticleEmitter* emitter);

  static AnimationSystem* current();

 private:
  Scene& m_scene;
  OrderedSet<Animator> m_animators;
  OrderedSet<ParticleEmitter> m_emitters;
};

}  // namespace engine
