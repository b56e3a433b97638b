/*
 * Registers the mission base that hides all its hint hands through HintHands.
 */
#include "missions/MissionWithHints.h"

#include "platform/core/ClassRegistry.h"

RESCUE_CLASS(MissionWithHints) {
  c.base<MissionScript>();
  RESCUE_METHOD(Hand_IndicationMethod);
}

void MissionWithHints::Hand_IndicationMethod() { HintHands::hideAll(HandIndications); }
