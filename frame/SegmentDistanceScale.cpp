/*
 * Measures the distance in x and y to the hinged neighbour each frame, converts it to metres and
 * sets the x scale from it. LimitRotation shares the neighbour lookup.
 */
#include "frame/SegmentDistanceScale.h"

#include "platform/core/ClassRegistry.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"

RESCUE_CLASS(SegmentDistanceScale) {}

float SegmentDistanceScale::stretchFor(float metres) {
  if (metres > 0.3f) return 3;
  // The pieces meet at both ends, so the length does not jump: 0.1 gives 1, 0.2 gives 2 and 0.3
  // gives 3.
  if (metres > 0.1f) return 10 * metres;
  return 1;
}

engine::GameObject* SegmentDistanceScale::hingedNeighbour(const engine::GameObject& object) {
  // Looked up each time rather than kept, so a joint removed at run time leaves nothing dangling.
  auto* joint = object.getComponent<engine::HingeJoint>();
  return joint && joint->connectedBody ? &joint->connectedBody->gameObject() : nullptr;
}

void SegmentDistanceScale::update() {
  engine::GameObject* neighbour = hingedNeighbour(gameObject());
  // Without a neighbour the segment keeps the last scale it was given.
  if (!neighbour) return;
  float gap = (transform().position().xy() - neighbour->transform().position().xy()).length();
  transform().setLocalScale({stretchFor(gap / kUnitsPerMetre), 1, 1});
}
