/*
 * Drains health while water touches the fire and scales the object to match. The step that brings
 * health to zero runs the put-out effects once, because isOut() makes later contact return early.
 */
#include "tests/demo/DemoFireSpot.h"

#include "platform/anim/ParticleEmitter.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"

using namespace engine;

RESCUE_CLASS(DemoFireSpot) {
  c.field("flames", &DemoFireSpot::flames);
  c.field("sparkle", &DemoFireSpot::sparkle);
  c.field("sound", &DemoFireSpot::sound);
  c.field("health", &DemoFireSpot::health);
  c.field("putOutRate", &DemoFireSpot::putOutRate);
  c.property("out", &DemoFireSpot::isOut);
}

void DemoFireSpot::onTriggerEnter(GameObject& other) {
  if (other.tag == "Water" && !isOut() && sound) sound->play();
}

void DemoFireSpot::onTriggerStay(GameObject& other, float stepTime) {
  if (other.tag != "Water" || isOut()) return;
  // Clamped at zero, so a long step can't push the scale below 0.35. At rate 1, half a second of
  // contact leaves health 0.5 and scale 0.675.
  health = std::max(0.0f, health - putOutRate * stepTime);
  // Shrinks to a third of its size, then goes out all at once.
  float s = 0.35f + 0.65f * health;
  transform().setLocalScale({s, s, 1});
  if (!isOut()) return;
  Log::info("Fire out");
  if (flames) flames->stop();
  if (sparkle) sparkle->play();
  if (sound) sound->stop();
  if (auto* image = gameObject().getComponent<Image>()) image->setEnabled(false);
  if (auto* box = gameObject().getComponent<BoxCollider>()) box->setEnabled(false);
}

void DemoFireSpot::onTriggerExit(GameObject& other) {
  // Health stays as it is, so the next touch carries on from there.
  if (other.tag == "Water" && sound) sound->stop();
}
