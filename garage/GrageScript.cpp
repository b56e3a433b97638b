#include "garage/GrageScript.h"

#include "garage/GrageToolDrag.h"
#include "garage/ToolEffect.h"
#include "platform/core/ClassRegistry.h"

GrageScript* GrageScript::instance = nullptr;

RESCUE_CLASS(GrageScript) {
  RESCUE_SELF(instance);
  RESCUE_FIELD(BlourRound);
  RESCUE_FIELD(BlourRound2);
  RESCUE_FIELD(BlourRound3);
  RESCUE_FIELD(BlourRound4);
  RESCUE_FIELD(LiquidGunBack);
  RESCUE_FIELD(LiquidGunBack2);
  RESCUE_FIELD(LiquidGunBack3);
  RESCUE_FIELD(LiquidGunBack4);
  RESCUE_FIELD(WaterGunBack);
  RESCUE_FIELD(WaterGunBack2);
  RESCUE_FIELD(WaterGunBack3);
  RESCUE_FIELD(WaterGunBack4);
  RESCUE_FIELD(SoapCleanerColliderObj);
  RESCUE_FIELD(SoapCleanerColliderObj2);
  RESCUE_FIELD(SoapCleanerColliderObj3);
  RESCUE_FIELD(SoapCleanerColliderObj4);
}

std::optional<VehicleSet> GrageScript::vehicle(int slot) const {
  switch (slot) {
    case 1:
      return VehicleSet{.blowerRing = BlourRound,
                        .liquidGunBack = LiquidGunBack,
                        .waterGunBack = WaterGunBack,
                        .soapTrigger = SoapCleanerColliderObj};
    case 2:
      return VehicleSet{.blowerRing = BlourRound2,
                        .liquidGunBack = LiquidGunBack2,
                        .waterGunBack = WaterGunBack2,
                        .soapTrigger = SoapCleanerColliderObj2};
    case 3:
      return VehicleSet{.blowerRing = BlourRound3,
                        .liquidGunBack = LiquidGunBack3,
                        .waterGunBack = WaterGunBack3,
                        .soapTrigger = SoapCleanerColliderObj3};
    case 4:
      return VehicleSet{.blowerRing = BlourRound4,
                        .liquidGunBack = LiquidGunBack4,
                        .waterGunBack = WaterGunBack4,
                        .soapTrigger = SoapCleanerColliderObj4};
    default:
      return std::nullopt;
  }
}

void GrageScript::toolPressed(GrageToolDrag& tool) { runToolEffect(tool, true); }
void GrageScript::toolReleased(GrageToolDrag& tool) { runToolEffect(tool, false); }

void GrageScript::runToolEffect(GrageToolDrag& tool, bool held) {
  const ToolEffect* effect = ToolEffect::of(tool.gameObject().name);
  std::optional<VehicleSet> set = vehicle(static_cast<int>(tool.Level));  // NoNeed (0) is no vehicle
  if (effect && set) effect->run(tool.gameObject(), *set, held);
}
