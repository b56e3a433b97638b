#pragma once

#include "missions/Level6Code.h"
#include "missions/MissionCollision.h"

/// Level 6's contact handler: on the stop point "StopPointCol", the boat's
/// pick-up trigger, the water trigger, and each person while carried to a seat.
class Level6CollisionScript : public MissionCollisionOf<&Level6Code::Instance> {};
