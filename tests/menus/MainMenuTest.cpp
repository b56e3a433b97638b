/*
 * Runs the main menu scene and presses its buttons by calling the controller's methods. It checks
 * the blinking ambulance lights, the first-run marker in saved prefs, the delayed exits to other
 * scenes, the exit popup and the store address. A test loads the scene before it calls menu(),
 * which looks the controller up by path in the scene that is loaded at that moment.
 */
#include "menus/MainMenu.h"
#include "tests/menus/MenuSceneFixture.h"

using engine::Application;
using engine::SavedPrefs;

class MainMenuTest : public MenuSceneFixture {
 protected:
  MainMenu& menu() { return *object("Canvas/Menu").getComponent<MainMenu>(); }
};

TEST_F(MainMenuTest, AmbulanceLightsTakeTurnsEverySecondLight1First) {
  load("MainMenuScene");
  engine::GameObject& red = object("Canvas/Ambulance/Light1");
  engine::GameObject& blue = object("Canvas/Ambulance/Light2");
  // Sampled in the middle of each second since scene start.
  for (int second = 0; second < 5; ++second) {
    // Samples fall at 0.5, 1.5, 2.5 s and so on, half a second away from the switches, so a frame
    // of rounding cannot change the result.
    run(second == 0 ? 0.5 : 1.0);
    bool firstOn = second % 2 == 0;
    EXPECT_EQ(red.activeSelf(), firstOn) << "second " << second;
    EXPECT_EQ(blue.activeSelf(), !firstOn) << "second " << second;
  }
}

TEST_F(MainMenuTest, FirstRunMarkerIsWrittenOnlyWhenMissing) {
  struct Case {
    std::optional<int> before;
    int after;
  };
  // A stored 0 is treated like a missing marker and becomes 1, while 7 survives, which shows that
  // an existing value is not overwritten.
  for (Case c : {Case{std::nullopt, 1}, Case{0, 1}, Case{1, 1}, Case{7, 7}}) {
    SavedPrefs::deleteAll();
    if (c.before) SavedPrefs::setInt("Game", *c.before);
    load("MainMenuScene");
    EXPECT_EQ(SavedPrefs::getInt("Game"), c.after) << "before " << c.before.value_or(-1);
  }
}

TEST_F(MainMenuTest, PlayAndGalleryLeaveThroughTheLoadingScreenHalfASecondLater) {
  struct Case {
    void (MainMenu::*press)();
    const char* target;
  };
  for (Case c : {Case{&MainMenu::PlayFunction, "LevelSelection"},
                 Case{&MainMenu::SelectionFunction, "SelectionScene"}}) {
    // Cleared so that a target left by the case before cannot pass for this one's.
    LoadingMenuScene::sceneName.clear();
    load("MainMenuScene");
    (menu().*c.press)();
    // 23 frames end at 0.46 s with the menu still up; three more end at 0.52 s, past the half
    // second.
    run(0.46);
    EXPECT_EQ(engine.scenes().activeSceneName(), "MainMenuScene") << c.target;
    run(0.06);
    EXPECT_EQ(engine.scenes().activeSceneName(), "LoadingMenu") << c.target;
    EXPECT_EQ(LoadingMenuScene::sceneName, c.target);
  }
}

TEST_F(MainMenuTest, ExitPopupOpensAndClosesAndYesQuitsWithThePopupStillUp) {
  load("MainMenuScene");
  engine::GameObject& popup = object("Canvas/ExitPopup");
  EXPECT_FALSE(popup.activeSelf());
  menu().ExitPopUpOn();
  EXPECT_TRUE(popup.activeSelf());
  menu().ExitPopUpOF();
  EXPECT_FALSE(popup.activeSelf());
  menu().ExitPopUpOn();
  EXPECT_FALSE(Application::quitRequested());
  // Exit only raises a request that can be read back, so the test goes on and can look at the
  // popup afterwards.
  menu().Exit();
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_TRUE(popup.activeSelf());
}

TEST_F(MainMenuTest, StorePageIsThePrefixFollowedByThePackageIdentifier) {
  Application::setConfigString("storePageUrlPrefix", "https://example.com/store/apps/details?id=");
  Application::setPackageIdentifier("com.example.firerescue");
  EXPECT_EQ(MainMenu::storePageUrl(), "https://example.com/store/apps/details?id=com.example.firerescue");
}
