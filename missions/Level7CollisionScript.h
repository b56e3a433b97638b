#pragma once

#include "missions/Level7Code.h"
#include "missions/MissionCollision.h"

/// Level 7's contact handler: on the truck's trigger "StopColliderObj", the ladder's "LadderCollider"
/// and the hose's water trigger.
class Level7CollisionScript : public MissionCollisionOf<&Level7Code::Instance> {};
