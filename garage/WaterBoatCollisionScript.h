#pragma once

#include "garage/VehicleToolCollision.h"

/// Contact handler of the water boat's parts and cleaning tools.
class WaterBoatCollisionScript : public VehicleToolCollisionOf<Vehicle::WaterBoat> {};
