#pragma once

#include "garage/VehicleToolCollision.h"

/// Contact handler of the fire truck's parts and cleaning tools, and of the tidy-up tools.
class ToolsCollisionScript : public VehicleToolCollisionOf<Vehicle::FireTruck> {};
