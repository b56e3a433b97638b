#pragma once

#include "missions/Level4Code.h"
#include "missions/MissionCollision.h"

/// Level 4's contact handler: on the stop point "StopPointCol" and on the water triggers of both hoses.
class Level4CollisionScript : public MissionCollisionOf<&Level4Code::Instance> {};
