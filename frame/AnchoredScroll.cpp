/*
 * Moves one coordinate by direction x speed x frame time: at speed 2000 and a 1/60 s frame, about
 * 33 units.
 */
#include "frame/AnchoredScroll.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

float AnchoredScroll::clamp(float value, float lo, float hi) {
  if (value < lo) return lo;
  if (value > hi) return hi;
  return value;
}

void AnchoredScroll::step(engine::GameObject* target, Axis axis, float direction, float speed, float lo,
                          float hi) {
  if (!target) return;
  engine::RectTransform& t = target->transform();
  engine::Vec2 p = t.anchoredPosition();
  // Refers into the local copy, so the other coordinate is written back unchanged.
  float& along = axis == Axis::X ? p.x : p.y;
  along = clamp(along + direction * speed * engine::Time::deltaTime(), lo, hi);
  t.setAnchoredPosition(p);
}
