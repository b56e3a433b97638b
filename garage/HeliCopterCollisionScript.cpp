/*
 * Registers the helicopter's contact handler, with VehicleToolCollision as its base.
 */
#include "garage/HeliCopterCollisionScript.h"

#include "platform/core/ClassRegistry.h"

RESCUE_CLASS(HeliCopterCollisionScript) { c.base<VehicleToolCollision>(); }
