#include "garage/GrageScript.h"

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
