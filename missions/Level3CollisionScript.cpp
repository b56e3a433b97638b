/*
 * Registers Level 3's contact handler on MissionCollision, adding no members.
 */
#include "missions/Level3CollisionScript.h"

#include "platform/core/ClassRegistry.h"

RESCUE_CLASS(Level3CollisionScript) { c.base<MissionCollision>(); }
