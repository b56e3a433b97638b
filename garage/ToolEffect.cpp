/*
 * Looks up a cleaning tool's row by object name and carries out its press or release side. The row
 * names its target as a member of VehicleSet, so one table serves whichever vehicle the caller
 * passes. A field left at its default switches that part of the effect off.
 */
#include "garage/ToolEffect.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/PresetAnimation.h"

using engine::GameObject;
using engine::PresetAnimation;

namespace {

// Names must match exactly. Pressing "WaterGunGun" restarts "WaterIn" on waterGunBack and plays
// WaterShowerSound; releasing it restarts "WaterOut".
constexpr ToolEffect kToolEffects[] = {
    {.tool = "Blour",
     .target = &VehicleSet::blowerRing,
     .pressPreset = "BlourRing",
     .pauseOnRelease = true,
     .loop = &SoundManager::BlowerSound},
    {.tool = "DustRemoverGun",
     .target = &VehicleSet::liquidGunBack,
     .pressPreset = "DustCleanIn",
     .releasePreset = "DustCleanOut",
     .loop = &SoundManager::DryerSound},
    {.tool = "WaterGunGun",
     .target = &VehicleSet::waterGunBack,
     .pressPreset = "WaterIn",
     .releasePreset = "WaterOut",
     .loop = &SoundManager::WaterShowerSound},
    {.tool = "SoapCleaner",
     .target = &VehicleSet::soapTrigger,
     .loop = &SoundManager::Soap,
     .animatesTool = true,
     .triggerWhileHeld = true},
    {.tool = "PolishBrush", .loop = &SoundManager::PolishRemoverSound, .animatesTool = true},
};

template <class C>
void enableOn(GameObject* object, bool enabled) {
  if (!object) return;
  if (auto* c = object->getComponent<C>()) c->setEnabled(enabled);
}

}  // namespace

// The result points into the static table, so it stays valid and the caller must not delete it.
const ToolEffect* ToolEffect::of(std::string_view toolName) {
  for (const ToolEffect& row : kToolEffects)
    if (row.tool == toolName) return &row;
  return nullptr;
}

void ToolEffect::run(GameObject& toolObject, const VehicleSet& vehicle, bool held) const {
  // "PolishBrush" has no target, so object is null and only its animator and loop are handled.
  GameObject* object = target ? vehicle.*target : nullptr;
  const char* preset = held ? pressPreset : releasePreset;
  if (object && preset) PresetAnimation::restartById(*object, preset);
  // "Blour" has no release preset; its ring is paused instead, and the next press restarts it.
  if (object && !held && pauseOnRelease) PresetAnimation::pauseAll(*object);
  if (animatesTool) enableOn<engine::Animator>(&toolObject, held);
  if (triggerWhileHeld) enableOn<engine::BoxCollider>(object, held);
  // The loop starts on press; the tool's release stops every loop itself.
  if (held) SoundManager::play(SoundManager::Channel::Loop, loop);
}
