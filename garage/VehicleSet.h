#pragma once

namespace engine {
class GameObject;
}

/// One garage vehicle's objects on the garage controller, reached through
/// `GrageScript::vehicle(slot)`: the scene files keep the numbered fields
/// (`BlourRound` ... `BlourRound4`), code takes the vehicle's set.
struct VehicleSet {
  engine::GameObject* blowerRing = nullptr;     // BlourRound
  engine::GameObject* liquidGunBack = nullptr;  // LiquidGunBack
  engine::GameObject* waterGunBack = nullptr;   // WaterGunBack
  engine::GameObject* soapTrigger = nullptr;    // SoapCleanerColliderObj: its box trigger is off at rest
};
