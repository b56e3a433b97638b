#pragma once

#include "missions/Level1Script.h"
#include "missions/MissionCollision.h"

/// Level 1's contact handler: on the stop point "CollisionObj222" and on the hose's water trigger.
class Level1CollisionScript : public MissionCollisionOf<&Level1Script::instance> {};
