/*
 * Registers the level 7 contact handler with MissionCollision as its base.
 */
#include "missions/Level7CollisionScript.h"

#include "platform/core/ClassRegistry.h"

RESCUE_CLASS(Level7CollisionScript) { c.base<MissionCollision>(); }
