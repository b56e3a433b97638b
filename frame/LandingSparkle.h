#pragma once

#include "platform/core/Math.h"

namespace engine {
class GameObject;
class ParticleEmitter;
}  // namespace engine

/// The sparkle where a dragged thing lands on its place: the emitter's object
/// moves to the point of the place's collider nearest to the thing (keeping
/// its own z) and the emitter plays. Unset parts are skipped.
class LandingSparkle {
 public:
  LandingSparkle() = delete;

  static void play(engine::ParticleEmitter* sparkle, engine::GameObject* sparkleTransform,
                   const engine::GameObject& place, engine::Vec3 landedAt);
};
