#pragma once

#include "platform/core/Behaviour.h"

/// The garage controller. Tools reach it through `instance` for the cleaning
/// effects of each vehicle: the fire truck's objects carry no digit, the
/// car-loader truck's 2, the water boat's 3, the helicopter's 4.
class GrageScript : public engine::Behaviour {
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

  void awake() override;
};
