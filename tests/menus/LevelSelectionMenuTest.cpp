/*
 * Checks the mission map: which covers lie over the missions, the popup that offers an ad for an
 * unlock, the choice of a panel and the tap that leaves for the garage. Saved "UnlockedLevels"
 * slots decide the covers when the scene loads, so many tests write or earn a slot, reload the
 * scene and read the covers again. The rest call a handler and let time run until a slide or a
 * delayed scene change is over.
 */
#include <set>

#include "frame/Missions.h"
#include "menus/LevelSelectionMenu.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/menus/MenuSceneFixture.h"
#include "tests/platform/storage/FullDisk.h"

using engine::SavedPrefs;

class LevelSelectionMenuTest : public MenuSceneFixture {
 protected:
  void SetUp() override {
    MenuSceneFixture::SetUp();
    load("LevelSelection");
  }
  // Looked up anew on each call, because a scene load replaces the menu and a reference kept
  // across it would go stale.
  LevelSelectionMenu& menu() { return *LevelSelectionMenu::Instance; }
  bool coverShown(int i) { return menu().LevelUnlock.at(i)->activeSelf(); }
  engine::Vec2 popupAt() { return menu().WatchAdsPopUp->transform().anchoredPosition(); }
  // Builds the map again from the saved slots; the two frames bring the new scene up before a test
  // reads it.
  void reload() {
    engine.scenes().loadScene("LevelSelection");
    engine.frame(kStep);
    engine.frame(kStep);
  }
};

TEST_F(LevelSelectionMenuTest, CoversFollowTheUnlockSlots) {
  const int covers = static_cast<int>(menu().LevelUnlock.size());
  ASSERT_GE(covers, 9) << "the cases below name covers up to 8";
  struct Case {
    std::map<int, int> slots;
    std::set<int> hidden;
  };
  // Only a slot holding exactly 1 lifts its cover: of 2, -1 and 1 in slots 2, 3 and 8, just cover
  // 8 is hidden.
  for (const Case& c : {Case{{}, {}}, Case{{{0, 1}, {1, 1}}, {0, 1}}, Case{{{2, 2}, {3, -1}, {8, 1}}, {8}}}) {
    SavedPrefs::deleteAll();
    for (auto [slot, value] : c.slots) SavedPrefs::setInt("UnlockedLevels" + std::to_string(slot), value);
    reload();
    for (int i = 0; i < covers; ++i) EXPECT_EQ(coverShown(i), !c.hidden.count(i)) << "cover " << i;
  }
}

TEST_F(LevelSelectionMenuTest, EachCoverLiesOnItsMission) {
  for (const Mission& m : Missions::all()) {
    // A negative cover means the mission has none, so there is nothing to look up.
    if (m.cover < 0) continue;
    EXPECT_EQ(menu().LevelUnlock.at(m.cover)->parent()->name, "Mission" + std::to_string(m.number));
  }
}

TEST_F(LevelSelectionMenuTest, OpeningThePopupAndNoUnlockNothing) {
  menu().WatchAdPopup_ShowMethod(4);
  EXPECT_FALSE(SavedPrefs::hasKey("UnlockedLevels4")) << "nothing is written before an ad pays out";
  EXPECT_EQ(menu().PassVariable, 4);
  run(0.6);
  // The popup rests at y -70 when open and at y 1570 when put away; 0.6 s is enough for the slide
  // either way.
  EXPECT_EQ(popupAt(), (engine::Vec2{20, -70}));
  menu().NoBtn_Method();
  run(0.6);
  EXPECT_EQ(popupAt(), (engine::Vec2{20, 1570}));
  EXPECT_TRUE(coverShown(4));
  reload();
  EXPECT_TRUE(coverShown(4)) << "a child who pressed No finds the mission still locked";
  EXPECT_FALSE(SavedPrefs::hasKey("UnlockedLevels4"));
}

TEST_F(LevelSelectionMenuTest, RewardWritesTheSlotSlidesThePopupOutAndLiftsTheCoverAtOnce) {
  menu().WatchAdPopup_ShowMethod(4);
  run(0.6);
  // The test calls the step itself, in place of an ad that pays out.
  Delegate_Reward reward = menu().rewardStep();
  reward();
  // No frame runs between the reward and this check, so the cover has to go within the call
  // itself.
  EXPECT_FALSE(coverShown(4));
  EXPECT_EQ(SavedPrefs::getInt("UnlockedLevels4"), 1);
  run(0.6);
  EXPECT_EQ(popupAt(), (engine::Vec2{20, 1570}));
  reload();
  EXPECT_FALSE(coverShown(4)) << "and it stays unlocked on the next visit";
}

// The ad plays on over scene loads: its payout still writes the slot the child chose, and lifts that cover
// on a later visit of the map, whose own popup stays where it is.
TEST_F(LevelSelectionMenuTest, RewardArrivingAfterTheScreenIsGoneStillWritesTheChosenSlot) {
  // On the main menu there is no map left to update; on a second visit there is a new one, with a
  // popup of its own.
  for (const char* paidOn : {"MainMenuScene", "LevelSelection"}) {
    SCOPED_TRACE(paidOn);
    SavedPrefs::deleteAll();
    reload();
    menu().WatchAdPopup_ShowMethod(2);
    Delegate_Reward late = menu().rewardStep();
    menu().WatchAdPopup_ShowMethod(5);  // the step keeps the slot it was made for
    engine.scenes().loadScene(paidOn);
    engine.frame(kStep);
    engine.frame(kStep);
    // Opens the new visit's popup for another cover, so that a late reward which closed the wrong
    // popup would show.
    if (LevelSelectionMenu::Instance) menu().WatchAdPopup_ShowMethod(4);
    run(0.6);
    late();
    run(0.6);
    EXPECT_EQ(SavedPrefs::getInt("UnlockedLevels2"), 1);
    EXPECT_FALSE(SavedPrefs::hasKey("UnlockedLevels5"));
    if (LevelSelectionMenu::Instance) {
      EXPECT_FALSE(coverShown(2));
      EXPECT_EQ(popupAt(), (engine::Vec2{20, -70})) << "the popup of this visit waits for its own answer";
    }
    reload();
    // Covers 4 and 5 were chosen but never paid for, so after a reload only cover 2 is gone.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(coverShown(i), i != 2) << "cover " << i;
  }
}

TEST_F(LevelSelectionMenuTest, UnknownCoverOrPanelIsIgnored) {
  const int covers = static_cast<int>(menu().LevelUnlock.size());
  for (int id : {-1, covers, covers + 3}) {
    menu().WatchAdPopup_ShowMethod(id);
    EXPECT_FALSE(SavedPrefs::hasKey("UnlockedLevels" + std::to_string(id))) << id;
  }
  EXPECT_EQ(menu().PassVariable, 0);
  // The panels are 0 to 2, so 3 and -1 are the nearest numbers outside.
  menu().LevelSelection_Method(3);
  menu().LevelSelection_Method(-1);
  EXPECT_EQ(menu().LevelNumber, 0);
}

TEST_F(LevelSelectionMenuTest, PanelChoiceShowsOnePanelAndHoldsThePanelButtonsMeanwhile) {
  auto* second = menu().GamePlayLevelButtons[1]->getComponent<engine::Button>();
  auto* third = menu().GamePlayLevelButtons[2]->getComponent<engine::Button>();
  second->press();
  EXPECT_EQ(menu().LevelNumber, 1);
  for (int i = 0; i < 3; ++i) {
    auto* image = menu().GamePlayLevelButtons[i]->getComponent<engine::Image>();
    EXPECT_EQ(image->sprite.name,
              i == 1 ? "panel_button_yellow_2" : "panel_button_grey_" + std::to_string(i + 1));
    EXPECT_EQ(menu().GamePlayLevelRedObj[i]->activeSelf(), i == 1);
  }
  third->press();  // ignored: all panel buttons are held
  EXPECT_EQ(menu().LevelNumber, 1);
  run(1.1);
  // The hold outlasts 1.1 s and is over by 1.3 s.
  EXPECT_FALSE(third->interactable);
  for (int i = 0; i < 3; ++i) {
    auto* image = menu().GamePlayLevelButtons[i]->getComponent<engine::Image>();
    // A default colour means no tint: a held button must not look disabled.
    EXPECT_EQ(image->stateTint(), engine::Color{})
        << "panel button " << i << " keeps its look while it waits";
  }
  run(0.2);
  EXPECT_TRUE(third->interactable);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(menu().GamePlayLevel[i]->transform().localPosition(),
              (engine::Vec3{0, i == 1 ? -32.0f : 1000.0f, 0}))
        << "panel " << i;
}

TEST_F(LevelSelectionMenuTest, MissionTapRecordsTheLevelThenLeavesForTheGarage) {
  menu().LevelPlay_Method(3);
  EXPECT_EQ(GameManager::Instance()->SelectedLevel, 3);
  // The work flag turns true only with the scene change, so it is still false right after the tap.
  EXPECT_FALSE(GameManager::Instance()->MakingWork);
  run(0.46);
  EXPECT_EQ(engine.scenes().activeSceneName(), "LevelSelection");
  run(0.06);
  EXPECT_EQ(engine.scenes().activeSceneName(), "LoadingMenu");
  EXPECT_EQ(LoadingMenuScene::sceneName, "FireTruckGrageScene");
  EXPECT_TRUE(GameManager::Instance()->MakingWork);
  EXPECT_FALSE(GameManager::Instance()->CleaningWork);
}

// A button bound to a number of no mission would lead to a garage with nothing in it.
TEST_F(LevelSelectionMenuTest, ATapOnANumberOfNoMissionStaysOnTheMapAndSaysSo) {
  for (int id : {0, Missions::all().back().number + 1}) {
    // Clears the messages of the previous number, so the count of 1 belongs to this tap alone.
    engine::Log::clearHistory();
    menu().LevelPlay_Method(id);
    EXPECT_EQ(engine::Log::countContaining("LevelPlay_Method: no mission " + std::to_string(id)), 1);
    EXPECT_EQ(GameManager::Instance()->SelectedLevel, 0) << id;
    run(0.6);
    EXPECT_EQ(engine.scenes().activeSceneName(), "LevelSelection") << id;
  }
}

TEST_F(LevelSelectionMenuTest, UnlockNextLevelLiftsTheCoverBeforeTheCount) {
  struct Case {
    int unlockedLevels;
    int lifted;  // -1: none
  };
  const int covers = static_cast<int>(menu().LevelUnlock.size());
  // A count of n lifts cover n - 1: 1 lifts cover 0 and 5 lifts cover 4. A count of 0 lifts none,
  // and neither does a count equal to the number of covers. The reload before each case puts back
  // the cover lifted by the last one, since this call saves no slot.
  for (Case c : {Case{0, -1}, Case{1, 0}, Case{5, 4}, Case{covers, -1}}) {
    reload();
    menu().unlockedLevels = c.unlockedLevels;
    menu().UnlockNextLevel();
    for (int i = 0; i < covers; ++i)
      EXPECT_EQ(coverShown(i), i != c.lifted) << c.unlockedLevels << " cover " << i;
  }
}

TEST_F(LevelSelectionMenuTest, CheckNamesShortListsAndTooManyCovers) {
  // A menu filled by hand, without a scene: all lists have two entries, which is what the check
  // compares.
  LevelSelectionMenu m;
  m.GamePlayLevel = {nullptr, nullptr};
  m.GamePlayLevelButtons = m.GamePlayLevelRedObj = {nullptr, nullptr};
  m.GamePlayLevelYellowImage = m.GamePlayLevelGreyImage = {{"a"}, {"b"}};
  EXPECT_EQ(m.check(), "");
  m.GamePlayLevelGreyImage.pop_back();
  EXPECT_NE(m.check().find("2 panels"), std::string::npos) << m.check();
  // Evens the lists out again, so that the next message can only come from the number of covers.
  m.GamePlayLevelGreyImage.push_back({"b"});
  m.LevelUnlock.assign(Missions::unlockSlots() + 1, nullptr);
  EXPECT_NE(m.check().find("at most " + std::to_string(Missions::unlockSlots())), std::string::npos)
      << m.check();
}

TEST_F(LevelSelectionMenuTest, MissionsWonOnAFullDiskStayOpenForTheRunAndAreSavedOnceThereIsRoom) {
  {
    // The disk counts as full until this object goes out of scope at the end of the block.
    FullDisk full;
    GameManager::UnlockNextLevel();  // two missions won, each Next's write refused
    GameManager::UnlockNextLevel();
    reload();
    EXPECT_FALSE(coverShown(0));
    EXPECT_FALSE(coverShown(1)) << "the second win opens the next slot, not the first again";
    EXPECT_TRUE(coverShown(2));
  }
  // Taken before the close; open wants the folder, while path names the file inside it.
  std::string folder = std::filesystem::path(SavedPrefs::path()).parent_path().string();
  SavedPrefs::close();  // the game quits with room on the disk again, and starts anew
  SavedPrefs::open(folder);
  // The covers now come from what was read back from disk, so both wins must have been written by
  // the time the preferences closed.
  reload();
  EXPECT_FALSE(coverShown(0));
  EXPECT_FALSE(coverShown(1));
  EXPECT_TRUE(coverShown(2));
}
