/*
 * Registers the fire truck's contact handler, with VehicleToolCollision as its base.
 */
#include "garage/ToolsCollisionScript.h"

#include "platform/core/ClassRegistry.h"

RESCUE_CLASS(ToolsCollisionScript) { c.base<VehicleToolCollision>(); }
