#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"

/// The shared settings popup: the sound-effects and music switches (kept in
/// the saved "Volume" and "Music", 1 meaning off), close and home. Active when
/// its scene loads, it applies both switches at scene start and hides itself.
class SoundSetting : public engine::Behaviour {
 public:
  engine::GameObject* SoundButton = nullptr;
  engine::GameObject* MusicButton = nullptr;
  engine::GameObject* SettingPannel = nullptr;
  engine::Sprite VolumeOffImg, VolumeOnImg;
  engine::Sprite MusicOffImg, MusicOnImg;

  void start() override;
  /// Opening over a scene in play lifts every finger held on it, as a focus loss does: a hold
  /// under the popup (a water button, a hose) ends with its release instead of running on unseen.
  void onEnable() override;

  void SoundBtn();
  void MusicBtn();
  /// Closes the popup and swaps the medium banner back for the first small one.
  void Cross();
  /// Writes "showAds" = 5 and goes to the main menu 1 s later.
  void HomeMethod();

  /// A scene controller's settings button: click, medium banner instead of the
  /// first small one, and the controller's popup shown.
  static void SettingPopUpOn(engine::GameObject* Settingpanel);
  /// The music's source found on scene start, or null.
  engine::AudioSource* bgAudioSource() const { return BGAudioSource; }

 private:
  static void click();
  static void setEffectVolumes(float volume);
  static void showFace(engine::GameObject* button, const engine::Sprite& face);
  void setMusicMuted(bool muted);
  engine::Routine Wait();

  engine::AudioSource* BGAudioSource = nullptr;
};
