#pragma once

#include "garage/VehicleToolCollision.h"

/// Contact handler of the helicopter's parts and cleaning tools.
class HeliCopterCollisionScript : public VehicleToolCollisionOf<Vehicle::Helicopter> {};
