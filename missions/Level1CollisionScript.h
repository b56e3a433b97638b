#pragma once

#include "missions/MissionCollision.h"

/// Level 1's contact handler: on the stop point "CollisionObj222" and on the
/// hose's water trigger.
class Level1CollisionScript : public MissionCollision {
 protected:
  MissionScript* controller() const override;
};
