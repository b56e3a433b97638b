#pragma once

#include "missions/Level8Code.h"
#include "missions/MissionCollision.h"

/// Level 8's contact handler: on the ladder trigger, the tub's trigger and the water trigger.
class Level8CollisionScript : public MissionCollisionOf<&Level8Code::Instance> {};
