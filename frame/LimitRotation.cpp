/*
 * Corrects a hose segment after the fact on each physics step: first its angle, then its distance
 * from the hinged neighbour that SegmentDistanceScale looks up.
 */
#include "frame/LimitRotation.h"

#include <cmath>

#include "frame/SegmentDistanceScale.h"
#include "platform/core/ClassRegistry.h"

RESCUE_CLASS(LimitRotation) {}

float LimitRotation::rotationZ() const {
  float z = std::fmod(transform().rotation(), 360.0f);
  // fmod keeps the sign of its input, so -170 stays negative and becomes 190 here, while 530 has
  // already become 170.
  return z < 0 ? z + 360 : z;
}

void LimitRotation::fixedUpdate() {
  if (rotationZ() > kHighest) transform().setRotation(kHighest);
  if (rotationZ() < kLowest) transform().setRotation(kLowest);
  // A segment whose joint has no neighbour (pinned to the world) keeps its place.
  engine::GameObject* neighbour = SegmentDistanceScale::hingedNeighbour(gameObject());
  if (!neighbour) return;
  engine::Vec3 there = neighbour->transform().position();
  if ((transform().position().xy() - there.xy()).length() > kMaxDrift) transform().setPosition(there);
}
