/*
 * Tests the settings popup in a home scene with its sound manager, surviving music object and
 * advertising calls. A test loads the scene with the popup's animator switched off, opens the
 * popup as a controller would and presses its buttons. Results are read from saved settings,
 * source volumes, button pictures and a trace of calls. Tests that change scene let simulated time
 * pass for the loading screen, and the music object is expected to be the same one afterwards.
 */
#include <cctype>

#include "ads/AdsManager.h"
#include "frame/BgSoundController.h"
#include "frame/LoadingMenuScene.h"
#include "frame/SoundManager.h"
#include "frame/SoundSetting.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "tests/frame/FrameScenes.h"

using engine::SavedPrefs;

/// The frame's fixture: a home scene with the sound manager, the music and the
/// settings popup (which its animator would reopen; the tests switch that off).
class SettingsPopup : public FrameScenes {
 protected:
  void SetUp() override {
    FrameScenes::SetUp();
    openContent(std::string(RESCUE_SOURCE_DIR) + "/tests/frame/fixture");
    engine.scene().createObject("Ads")->addComponent<AdsManager>();
  }

  /// Loads the home scene and runs its scene start; the popup has hidden itself then.
  void startHome() {
    // The animators are switched off between loading and the first frame, because a running one
    // would open the popup again.
    load("MainMenuScene");
    holdPopupClosed();
    frames(1);
  }
  void holdPopupClosed() {
    // Disables the animators of the whole scene, not just the popup's, so these tests cannot be
    // used to check animations. A newly loaded scene brings new animators and needs the call
    // again.
    for (auto* animator : engine.scene().findComponents<engine::Animator>()) animator->setEnabled(false);
  }
  engine::GameObject* popup() { return engine.scene().findPath("Canvas/SettingsPopup"); }
  SoundSetting* setting() { return popup()->getComponent<SoundSetting>(); }
  /// Opens the popup as a controller's settings button does.
  SoundSetting* open() {
    SoundSetting::SettingPopUpOn(popup());
    return setting();
  }
  std::string face(const char* button) {
    return popup()->find(std::string("Panel/") + button)->getComponent<engine::Image>()->sprite.name;
  }
  // Reads the sources of the current scene's manager, so the result after a scene change describes
  // the new sources.
  std::vector<float> volumes() const {
    std::vector<float> out;
    for (auto* s : SoundManager::instance->sources()) out.push_back(s->currentVolume());
    return out;
  }
  engine::AudioSource* music() const {
    return BgSoundController::instance->gameObject().getComponent<engine::AudioSource>();
  }
  using Volumes = std::vector<float>;
};

// The saved numbers work the other way round from a volume: 0 means on and 1 means off. That is
// why missing settings, which read as 0, leave both sounds on. The two switches are independent,
// so all four combinations are tried.
TEST_F(SettingsPopup, SceneStartAppliesTheSavedSwitchesAndHidesThePopup) {
  struct Case {
    int volume, music;
    float expectVolume;
    const char *soundFace, *musicFace;
  };
  const Case cases[] = {
      {0, 0, 1, "button_sound_on", "button_music_on"},  // a fresh installation: both on
      {1, 0, 0, "button_sound_off", "button_music_on"},
      {0, 1, 1, "button_sound_on", "button_music_off"},
      {1, 1, 0, "button_sound_off", "button_music_off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Volume " << c.volume << " Music " << c.music);
    SavedPrefs::setInt("Volume", c.volume);
    SavedPrefs::setInt("Music", c.music);
    // Settings have to be saved before this call, since the scene start reads them. The music
    // object of the first round lives on through the later ones, so its mute state has to be
    // brought up to date each time.
    startHome();
    EXPECT_FALSE(popup()->activeSelf());
    EXPECT_EQ(volumes(), Volumes(4, c.expectVolume));
    EXPECT_EQ(face("SoundButton"), c.soundFace);
    EXPECT_EQ(face("MusicButton"), c.musicFace);
    EXPECT_EQ(music()->isMuted(), c.music == 1);
    EXPECT_TRUE(music()->isPlaying()) << "muted music plays on silently";
  }
}

TEST_F(SettingsPopup, SoundSwitchFlipsAllFourVolumesAndSurvivesASceneChange) {
  startHome();
  open()->SoundBtn();
  EXPECT_EQ(SavedPrefs::getInt("Volume"), 1);
  EXPECT_EQ(volumes(), Volumes(4, 0));
  EXPECT_EQ(face("SoundButton"), "button_sound_off");

  LoadingMenuScene::GoTo("MainMenuScene");
  // The loading screen takes eight seconds; the extra 0.2 s let the home scene arrive and start.
  seconds(8.2);
  ASSERT_EQ(scene(), "MainMenuScene");
  holdPopupClosed();
  EXPECT_EQ(volumes(), Volumes(4, 0)) << "the new scene's sources start silent";
  EXPECT_EQ(face("SoundButton"), "button_sound_off");

  open()->SoundBtn();
  EXPECT_EQ(SavedPrefs::getInt("Volume"), 0);
  EXPECT_EQ(volumes(), Volumes(4, 1));
  EXPECT_EQ(face("SoundButton"), "button_sound_on");
}

TEST_F(SettingsPopup, MusicSwitchMutesTheSurvivingMusicWithoutStoppingIt) {
  startHome();
  // Kept to compare the object itself after the scene change, not just its state.
  engine::AudioSource* tune = music();
  open()->MusicBtn();
  EXPECT_EQ(SavedPrefs::getInt("Music"), 1);
  EXPECT_TRUE(tune->isMuted());
  EXPECT_EQ(face("MusicButton"), "button_music_off");

  LoadingMenuScene::GoTo("MainMenuScene");
  seconds(8.2);
  ASSERT_EQ(scene(), "MainMenuScene");
  EXPECT_EQ(music(), tune) << "the first music object plays on across both loads";
  EXPECT_TRUE(tune->isMuted());
  EXPECT_TRUE(tune->isPlaying());

  holdPopupClosed();
  open()->MusicBtn();
  EXPECT_EQ(SavedPrefs::getInt("Music"), 0);
  EXPECT_FALSE(tune->isMuted());
  EXPECT_EQ(face("MusicButton"), "button_music_on");
}

TEST_F(SettingsPopup, OpeningSwapsTheFirstBannerForTheMediumOneAndCrossSwapsThemBack) {
  startHome();
  // Collects the trace from the beginning of the test, so the second expected list repeats the
  // first two calls. The order matters: the medium banner is shown before the first is hidden, and
  // hidden before the first comes back.
  auto ops = [this] {
    std::vector<std::string> out;
    for (const auto& e : traced("ad"))  // the requests, without the ads SDK's own steps
      if (std::isupper(static_cast<unsigned char>(e.value("op", " ")[0]))) out.push_back(e.value("op", ""));
    return out;
  };
  open();
  EXPECT_TRUE(popup()->activeSelf());
  EXPECT_EQ(ops(), (std::vector<std::string>{"Show_BannerAd_Medium", "Hide_BannerAd1"}));
  setting()->Cross();
  EXPECT_FALSE(popup()->activeSelf());
  EXPECT_EQ(ops(), (std::vector<std::string>{"Show_BannerAd_Medium", "Hide_BannerAd1", "Hide_BannerAd_Medium",
                                             "Show_BannerAd1"}));
}

TEST_F(SettingsPopup, HomeWritesShowAdsAndReachesTheMainMenuOneSecondPlusEightLater) {
  // Starts with a different target, so that finding MainMenuScene there later proves that the home
  // button wrote it.
  LoadingMenuScene::sceneName = "LevelSelection";
  startHome();
  open()->HomeMethod();
  EXPECT_EQ(SavedPrefs::getInt("showAds"), 5);
  // Stops one frame short of the one-second delay: the scene must not have changed yet, and two
  // more frames carry it over.
  seconds(1 - kFrame);
  EXPECT_EQ(scene(), "MainMenuScene");
  EXPECT_TRUE(popup()->activeSelf()) << "the popup stays open until the loading screen takes over";
  frames(2);
  EXPECT_EQ(scene(), "LoadingMenu");
  EXPECT_EQ(LoadingMenuScene::sceneName, "MainMenuScene");
  seconds(8.1);
  EXPECT_EQ(scene(), "MainMenuScene");
}

// Closing makes the popup inactive while the one-second delay is still running, so the delay must
// not depend on the popup staying active.
TEST_F(SettingsPopup, ClosingThePopupRightAfterHomeStillGoesHome) {
  LoadingMenuScene::sceneName = "LevelSelection";
  startHome();
  open()->HomeMethod();
  setting()->Cross();
  seconds(1.1);
  EXPECT_EQ(scene(), "LoadingMenu");
  EXPECT_EQ(LoadingMenuScene::sceneName, "MainMenuScene");
}

TEST_F(SettingsPopup, LaterMusicObjectsRemoveThemselvesBeforeTheySound) {
  startHome();
  BgSoundController* first = BgSoundController::instance;
  ASSERT_NE(first, nullptr);
  // The trace keeps growing, so its size marks where the entries of the second load begin.
  size_t playsBefore = traced("sound").size();
  load("MainMenuScene");  // a second copy of the music object arrives with the scene
  frames(1);
  EXPECT_EQ(BgSoundController::instance, first);
  // The frame before this check is enough for the extra copy to be gone, not just silent.
  EXPECT_EQ(engine.scene().findAllByTag("BGAudioSource").size(), 1u);
  std::vector<nlohmann::json> sounds = traced("sound");
  for (size_t i = playsBefore; i < sounds.size(); ++i)
    EXPECT_NE(sounds[i].value("clip", ""), "BackgroundMusic")
        << "the copy starts or stops no tune: " << sounds[i];
  EXPECT_TRUE(first->gameObject().getComponent<engine::AudioSource>()->isPlaying());
}
