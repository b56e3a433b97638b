/*
 * Switches sound, music and tap-to-place, keeping each choice in SavedPrefs and carrying it to the
 * audio sources and button pictures. The start step applies the saved choices and then hides the
 * popup; after that each switch button flips its own pref and updates its picture in the same
 * call. Opening and closing the popup swap the two banners in opposite directions, and the home
 * button leaves through the loading screen after a delay.
 */
#include "frame/SoundSetting.h"

#include "ads/AdsManager.h"
#include "frame/LoadingMenuScene.h"
#include "frame/SoundManager.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Scene.h"
#include "platform/input/PointerInput.h"
#include "platform/storage/SavedPrefs.h"
#include "platform/ui/Image.h"

using engine::SavedPrefs;

RESCUE_CLASS(SoundSetting) {
  RESCUE_FIELD(SoundButton);
  RESCUE_FIELD(MusicButton);
  RESCUE_FIELD(SettingPannel);
  RESCUE_FIELD(VolumeOffImg);
  RESCUE_FIELD(VolumeOnImg);
  RESCUE_FIELD(MusicOffImg);
  RESCUE_FIELD(MusicOnImg);
  RESCUE_FIELD(TapButton);
  RESCUE_FIELD(TapOffImg);
  RESCUE_FIELD(TapOnImg);
  RESCUE_METHOD(SoundBtn);
  RESCUE_METHOD(MusicBtn);
  RESCUE_METHOD(TapBtn);
  RESCUE_METHOD(Cross);
  RESCUE_LEAVING_METHOD(HomeMethod);
  c.property("BGAudioSource", &SoundSetting::bgAudioSource);
}

void SoundSetting::start() {
  std::vector<engine::GameObject*> music = gameObject().scene().findAllByTag("BGAudioSource");
  // Only the first object with the tag counts; without one the source stays null and the music
  // switch changes just its pref and picture.
  if (!music.empty()) BGAudioSource = music.front()->getComponent<engine::AudioSource>();

  bool soundOff = SavedPrefs::getInt("Volume") == 1;
  click();
  setEffectVolumes(soundOff ? 0 : 1);
  showFace(SoundButton, soundOff ? VolumeOffImg : VolumeOnImg);

  bool musicOff = SavedPrefs::getInt("Music") == 1;
  click();
  showFace(MusicButton, musicOff ? MusicOffImg : MusicOnImg);
  setMusicMuted(musicOff);
  showFace(TapButton, tapToPlaceOn() ? TapOnImg : TapOffImg);

  gameObject().setActive(false);
}

void SoundSetting::onEnable() {
  // At scene load the popup is active before its start step hides it: nothing is held then.
  if (!started()) return;
  if (engine::PointerInput* input = engine::PointerInput::current()) input->releaseAll();
}

void SoundSetting::SoundBtn() {
  // Any value but 0 counts as off here, so a stored 1 takes this branch and becomes 0, with the
  // sources back at full volume.
  if (SavedPrefs::getInt("Volume") != 0) {
    SavedPrefs::setInt("Volume", 0);
    click();
    setEffectVolumes(1);
    showFace(SoundButton, VolumeOnImg);
  } else {
    SavedPrefs::setInt("Volume", 1);
    click();  // started just before the volume drops
    setEffectVolumes(0);
    showFace(SoundButton, VolumeOffImg);
  }
}

void SoundSetting::MusicBtn() {
  int wasOff = SavedPrefs::getInt("Music");
  click();
  // The value read before the write decides all three steps: a stored 0 becomes 1, mutes the music
  // and shows the off picture.
  SavedPrefs::setInt("Music", wasOff == 0 ? 1 : 0);
  setMusicMuted(wasOff == 0);
  showFace(MusicButton, wasOff != 0 ? MusicOnImg : MusicOffImg);
}

bool SoundSetting::tapToPlaceOn() { return SavedPrefs::getInt(kTapPref) != 1; }

void SoundSetting::TapBtn() {
  // This is the new state, not the current one: a stored 1 gives true, which saves 0 and shows the
  // on picture.
  bool on = !tapToPlaceOn();
  click();
  SavedPrefs::setInt(kTapPref, on ? 0 : 1);
  showFace(TapButton, on ? TapOnImg : TapOffImg);
}

void SoundSetting::Cross() {
  click();
  // Undoes the banner swap made in SettingPopUpOn; without an ads manager the popup still closes.
  if (AdsManager* ads = AdsManager::Instance) {
    ads->Hide_BannerAd_Medium();
    ads->Show_BannerAd1();
  }
  if (SettingPannel) SettingPannel->setActive(false);
}

void SoundSetting::HomeMethod() {
  SavedPrefs::setInt("showAds", 5);
  click();
  // The trip home survives closing the popup within that second: the press is not lost.
  engine::Scheduler::current()->start(this, Wait(), /*survivesHiding=*/true);
}

// Runs as a coroutine on the scheduler: it suspends for one second, then asks for the menu by
// name, which passes through the loading screen first.
engine::Routine SoundSetting::Wait() {
  co_await engine::Wait{1.0};
  LoadingMenuScene::GoTo("MainMenuScene");
}

void SoundSetting::SettingPopUpOn(engine::GameObject* Settingpanel) {
  SoundManager::effect(&SoundManager::buttonClick);
  if (AdsManager* ads = AdsManager::Instance) {
    ads->Show_BannerAd_Medium(AdPosition::BottomLeft);
    ads->Hide_BannerAd1();
  }
  if (Settingpanel) Settingpanel->setActive(true);
}

// A scene without a sound manager plays no click and has no volumes to set.
void SoundSetting::click() { SoundManager::effect(&SoundManager::buttonClick); }

// Reaches the loop sources as well as the effect source. The background music has its own source
// and is muted separately.
void SoundSetting::setEffectVolumes(float volume) {
  if (SoundManager* sm = SoundManager::instance)
    for (engine::AudioSource* source : sm->sources())
      if (source) source->setVolume(volume);
}

void SoundSetting::showFace(engine::GameObject* button, const engine::Sprite& face) {
  if (!button) return;
  if (auto* image = button->getComponent<engine::Image>()) image->sprite = face;
}

void SoundSetting::setMusicMuted(bool muted) {
  if (BGAudioSource) BGAudioSource->setMute(muted);
}
