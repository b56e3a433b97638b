/*
 * Registers Level 2's contact handler on MissionCollision, adding no members.
 */
#include "missions/Level2CollisionScript.h"

#include "platform/core/ClassRegistry.h"

RESCUE_CLASS(Level2CollisionScript) { c.base<MissionCollision>(); }
