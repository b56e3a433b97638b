#pragma once

#include "missions/Level9Code.h"
#include "missions/MissionCollision.h"

/// Level 9's contact handler: on the stop point "StopPointCol" and on the hose's water trigger.
class Level9CollisionScript : public MissionCollisionOf<&Level9Code::Instance> {};
