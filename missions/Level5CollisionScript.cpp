/*
 * Registers the level 5 contact handler with MissionCollision as its base.
 */
#include "missions/Level5CollisionScript.h"

#include "platform/core/ClassRegistry.h"

RESCUE_CLASS(Level5CollisionScript) { c.base<MissionCollision>(); }
