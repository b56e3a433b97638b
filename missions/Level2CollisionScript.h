#pragma once

#include "missions/Level2Code.h"
#include "missions/MissionCollision.h"

/// Level 2's contact handler: on the girl's place on the stretcher ("Girl1"),
/// the stop point "StopPointCol" and the hose's water trigger.
class Level2CollisionScript : public MissionCollisionOf<&Level2Code::instance> {};
