#pragma once

#include <optional>

#include "garage/ToolListener.h"
#include "garage/VehicleSet.h"
#include "platform/core/Behaviour.h"

/// The garage controller. Its numbered fields are the four vehicles' objects:
/// the fire truck's carry no digit, the car-loader truck's 2, the water boat's
/// 3, the helicopter's 4; code reaches them through `vehicle(slot)`. It runs
/// the effect of a cleaning tool while the child holds it.
class GrageScript : public engine::Behaviour, public ToolListener {
 public:
  static GrageScript* instance;

  // Rings of the leaf blower.
  engine::GameObject *BlourRound = nullptr, *BlourRound2 = nullptr, *BlourRound3 = nullptr,
                     *BlourRound4 = nullptr;
  // Backs of the dust remover's liquid gun.
  engine::GameObject *LiquidGunBack = nullptr, *LiquidGunBack2 = nullptr, *LiquidGunBack3 = nullptr,
                     *LiquidGunBack4 = nullptr;
  // Backs of the water gun.
  engine::GameObject *WaterGunBack = nullptr, *WaterGunBack2 = nullptr, *WaterGunBack3 = nullptr,
                     *WaterGunBack4 = nullptr;
  // Objects carrying the soap cleaner's working trigger (disabled at rest).
  engine::GameObject *SoapCleanerColliderObj = nullptr, *SoapCleanerColliderObj2 = nullptr,
                     *SoapCleanerColliderObj3 = nullptr, *SoapCleanerColliderObj4 = nullptr;

  /// The objects of vehicle slot 1 (fire truck), 2 (car-loader truck), 3 (water
  /// boat) or 4 (helicopter); none for any other slot.
  std::optional<VehicleSet> vehicle(int slot) const;

  /// A garage tool (its `Level` names the vehicle) starts or ends its effect.
  void toolPressed(GrageToolDrag& tool) override;
  void toolReleased(GrageToolDrag& tool) override;

 private:
  void runToolEffect(GrageToolDrag& tool, bool held);
};
