/*
 * Copies the leader's local Euler angles each frame; without a leader, nothing changes.
 */
#include "frame/TurnWith.h"

#include "platform/core/ClassRegistry.h"

RESCUE_CLASS(TurnWith) { RESCUE_FIELD(leader); }

void TurnWith::update() {
  if (leader) transform().setLocalEulerAngles(leader->transform().localEulerAngles());
}
