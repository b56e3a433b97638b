#include "missions/Level1CollisionScript.h"

#include "missions/Level1Script.h"
#include "platform/core/ClassRegistry.h"

RESCUE_CLASS(Level1CollisionScript) { c.base<MissionCollision>(); }

MissionScript* Level1CollisionScript::controller() const { return Level1Script::instance; }
