/*
 * Registers Level 10's contact handler on MissionCollision, adding no members.
 */
#include "missions/Level10CollisionScript.h"

#include "platform/core/ClassRegistry.h"

RESCUE_CLASS(Level10CollisionScript) { c.base<MissionCollision>(); }
