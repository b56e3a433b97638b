/*
 * Registers Level 8's contact handler on top of the shared MissionCollision registration.
 */
#include "missions/Level8CollisionScript.h"

#include "platform/core/ClassRegistry.h"

RESCUE_CLASS(Level8CollisionScript) { c.base<MissionCollision>(); }
