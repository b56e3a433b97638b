#include "garage/GrageScript.h"

#include "garage/GrageToolDrag.h"
#include "garage/ToolEffect.h"
#include "platform/core/ClassRegistry.h"

GrageScript* GrageScript::instance = nullptr;

RESCUE_CLASS(GrageScript) {
  c.staticField("instance", &GrageScript::instance);
  c.field("BlourRound", &GrageScript::BlourRound);
  c.field("BlourRound2", &GrageScript::BlourRound2);
  c.field("BlourRound3", &GrageScript::BlourRound3);
  c.field("BlourRound4", &GrageScript::BlourRound4);
  c.field("LiquidGunBack", &GrageScript::LiquidGunBack);
  c.field("LiquidGunBack2", &GrageScript::LiquidGunBack2);
  c.field("LiquidGunBack3", &GrageScript::LiquidGunBack3);
  c.field("LiquidGunBack4", &GrageScript::LiquidGunBack4);
  c.field("WaterGunBack", &GrageScript::WaterGunBack);
  c.field("WaterGunBack2", &GrageScript::WaterGunBack2);
  c.field("WaterGunBack3", &GrageScript::WaterGunBack3);
  c.field("WaterGunBack4", &GrageScript::WaterGunBack4);
  c.field("SoapCleanerColliderObj", &GrageScript::SoapCleanerColliderObj);
  c.field("SoapCleanerColliderObj2", &GrageScript::SoapCleanerColliderObj2);
  c.field("SoapCleanerColliderObj3", &GrageScript::SoapCleanerColliderObj3);
  c.field("SoapCleanerColliderObj4", &GrageScript::SoapCleanerColliderObj4);
}

void GrageScript::awake() { instance = this; }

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
