#pragma once

#include "missions/Level10Code.h"
#include "missions/MissionCollision.h"

/// Level 10's contact handler: on the stop point "StopPointCol" and on the water triggers of both hoses.
class Level10CollisionScript : public MissionCollisionOf<&Level10Code::Instance> {};
