/*
 * Registers the handler with VehicleToolCollision, not the template between them, as its base.
 */
#include "garage/CarTruckLoaderCollision.h"

#include "platform/core/ClassRegistry.h"

RESCUE_CLASS(CarTruckLoaderCollision) { c.base<VehicleToolCollision>(); }
