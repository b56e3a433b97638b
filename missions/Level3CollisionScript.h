#pragma once

#include "missions/Level3Code.h"
#include "missions/MissionCollision.h"

/// Level 3's contact handler: on the stop point "StopPointCol" and on the hook.
class Level3CollisionScript : public MissionCollisionOf<&Level3Code::instace> {};
