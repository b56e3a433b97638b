/*
 * Moves the sparkle's object first and plays the emitter second, so the burst starts at the
 * landing point.
 */
#include "frame/LandingSparkle.h"

#include "platform/anim/ParticleEmitter.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"

void LandingSparkle::play(engine::ParticleEmitter* sparkle, engine::GameObject* sparkleTransform,
                          const engine::GameObject& place, engine::Vec3 landedAt) {
  if (sparkleTransform) {
    engine::Vec2 at = landedAt.xy();
    // Without a box collider on the place, the landing point itself is used.
    if (auto* box = place.getComponent<engine::BoxCollider>()) at = box->worldBox().closestPoint(at);
    engine::RectTransform& t = sparkleTransform->transform();
    t.setPosition({at.x, at.y, t.position().z});
  }
  if (sparkle) sparkle->play();
}
