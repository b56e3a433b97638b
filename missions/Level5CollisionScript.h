#pragma once

#include "missions/Level5Code.h"
#include "missions/MissionCollision.h"

/// Level 5's contact handler: on the stop point "StopPointCol", the boat's
/// pick-up trigger, the water trigger, and each person while carried to a seat.
class Level5CollisionScript : public MissionCollisionOf<&Level5Code::Instance> {};
