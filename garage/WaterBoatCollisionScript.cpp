/*
 * Registers the slot 3 handler with VehicleToolCollision, not the template between them, as its
 * base.
 */
#include "garage/WaterBoatCollisionScript.h"

#include "platform/core/ClassRegistry.h"

RESCUE_CLASS(WaterBoatCollisionScript) { c.base<VehicleToolCollision>(); }
