#pragma once

#include "platform/core/Behaviour.h"

/// Keeps the background-music object (tagged "BGAudioSource", with the music's
/// audio source) alive across scene loads, so the tune runs on without
/// restarting. Copies in later scenes remove themselves before they sound.
class BgSoundController : public engine::Behaviour {
 public:
  /// The surviving music object's controller.
  static BgSoundController* instance;
  static BgSoundController* Instance() { return instance; }

  void awake() override;
};
