#include "tests/demo/DemoFireSpot.h"

#include "platform/anim/ParticleEmitter.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"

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
  health -= putOutRate * stepTime;
  float s = std::max(health, 0.0f);
  transform().setLocalScale({s, s, 1});
  if (!isOut()) return;
  Log::info("Fire out");
  if (flames) flames->stop();
  if (sparkle) sparkle->play();
  if (sound) sound->stop();
}

void DemoFireSpot::onTriggerExit(GameObject& other) {
  if (other.tag == "Water" && sound) sound->stop();
}
