#pragma once

#include "garage/VehicleToolCollision.h"

/// Contact handler of the car-loader truck's parts and cleaning tools.
class CarTruckLoaderCollision : public VehicleToolCollisionOf<Vehicle::CarLoader> {};
