/*
 * Registers Level 4's contact handler on MissionCollision, adding no members.
 */
#include "missions/Level4CollisionScript.h"

#include "platform/core/ClassRegistry.h"

RESCUE_CLASS(Level4CollisionScript) { c.base<MissionCollision>(); }
