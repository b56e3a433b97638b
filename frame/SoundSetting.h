#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"

/// The shared settings popup: the sound-effects, music and tap-to-place switches
/// (kept in the saved "Volume", "Music" and "TapToPlace", 1 meaning off), close
/// and home. Active when its scene loads, it applies the switches at scene start
/// and hides itself.
class SoundSetting : public engine::Behaviour {
 public:
  engine::GameObject* SoundButton = nullptr;
  engine::GameObject* MusicButton = nullptr;
  engine::GameObject* SettingPannel = nullptr;
  engine::Sprite VolumeOffImg, VolumeOnImg;
  engine::Sprite MusicOffImg, MusicOnImg;
  /// The tap-to-place switch (a hand) and its two faces; unset in a popup without it.
  engine::GameObject* TapButton = nullptr;
  engine::Sprite TapOffImg, TapOnImg;

  /// Saved pref of the tap-to-place switch: 1 off, 0 or missing on.
  static constexpr const char* kTapPref = "TapToPlace";
  /// Whether a tap on a draggable thing lifts it and a tap on its target sends it there.
  static bool tapToPlaceOn();

  void start() override;
  /// Opening over a scene in play lifts every finger held on it, as a focus loss does: a hold
  /// under the popup (a water button, a hose) ends with its release instead of running on unseen.
  void onEnable() override;

  void SoundBtn();
  void MusicBtn();
  void TapBtn();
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
