/*
 * Registers the level 6 contact handler with MissionCollision as its base.
 */
#include "missions/Level6CollisionScript.h"

#include "platform/core/ClassRegistry.h"

RESCUE_CLASS(Level6CollisionScript) { c.base<MissionCollision>(); }
