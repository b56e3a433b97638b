/*
 * Registers Level 1's contact handler on MissionCollision, adding no members.
 */
#include "missions/Level1CollisionScript.h"

#include "platform/core/ClassRegistry.h"

RESCUE_CLASS(Level1CollisionScript) { c.base<MissionCollision>(); }
