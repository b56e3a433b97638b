/*
 * Advances the y angle in its own copy of the starting angles and writes all three back each
 * frame.
 */
#include "frame/Rotate.h"

#include <cmath>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Time.h"

RESCUE_CLASS(Rotate) {}

void Rotate::start() { angle = transform().localEulerAngles(); }

void Rotate::update() {
  angle.y = std::fmod(angle.y + kDegreesPerSecond * engine::Time::deltaTime(), 360.0f);
  transform().setLocalEulerAngles(angle);
}
