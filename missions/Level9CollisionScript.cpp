/*
 * Registers Level 9's contact handler on top of the shared MissionCollision registration.
 */
#include "missions/Level9CollisionScript.h"

#include "platform/core/ClassRegistry.h"

RESCUE_CLASS(Level9CollisionScript) { c.base<MissionCollision>(); }
