/*
 * Holds the mission table against the shipped content in both directions: a row needs a number and
 * a scene of its own and an entry in the build list, and a scene of the build list has a
 * MissionScript exactly when a row names it. The level map is then compared with the rows through
 * the onClick bindings of its buttons, covers included. The last test puts selections into
 * GameManager, asks Missions::chosen for the row and reads the log for the reason when there is
 * none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "frame/GameManager.h"
#include "frame/Missions.h"
#include "menus/LevelSelectionMenu.h"
#include "missions/MissionScript.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "tests/frame/GameSceneFixture.h"

using engine::GameObject;

/// The mission table against the shipped content: the build list, the mission scenes and the level map.
class MissionTable : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    useContent();
  }

  /// The map's objects whose button calls method, by the button's argument.
  std::map<int, GameObject*> buttonsCalling(const std::string& method) {
    // Keyed by argument, so a second button with the same argument replaces the first: the map's
    // size counts distinct arguments, not buttons. Bindings without an argument are left out.
    std::map<int, GameObject*> found;
    engine.scene().forEachObject([&](GameObject& o) {
      if (auto* button = o.getComponent<engine::Button>())
        for (const engine::MethodBinding& b : button->onClick)
          if (b.className == "LevelSelectionMenu" && b.method == method && b.arg) found[*b.arg] = &o;
    });
    return found;
  }
};

TEST_F(MissionTable, EveryMissionSceneIsOneRowAndInTheBuildList) {
  const std::vector<std::string>& build = content().buildList();
  std::set<int> numbers;
  std::set<std::string> scenes;
  for (const Mission& m : Missions::all()) {
    EXPECT_TRUE(numbers.insert(m.number).second) << "mission " << m.number << " twice";
    EXPECT_TRUE(scenes.insert(std::string(m.scene)).second) << m.scene << " twice";
    // Compares addresses: find must return the table's own row, not an equal copy, which is why
    // the loop takes rows by reference.
    EXPECT_EQ(Missions::find(m.number), &m);
    EXPECT_NE(std::find(build.begin(), build.end(), m.scene), build.end())
        << m.scene << " is not in build.json";
  }
  // A scene played by a mission controller has its row: its return to the garage reads the row.
  for (const std::string& name : build) {
    loadNow(name);
    bool played = !engine.scene().findComponents<MissionScript>().empty();
    EXPECT_EQ(played, Missions::ofScene(name) != nullptr) << name;
  }
}

TEST_F(MissionTable, TheLevelMapHasAButtonForEachMissionAndTheCoversOfTheTable) {
  loadNow("LevelSelection");
  LevelSelectionMenu* menu = LevelSelectionMenu::Instance;
  ASSERT_NE(menu, nullptr);
  std::map<int, GameObject*> missions = buttonsCalling("LevelPlay_Method");
  std::map<int, GameObject*> covers = buttonsCalling("WatchAdPopup_ShowMethod");
  EXPECT_EQ(missions.size(), Missions::all().size()) << "one button per mission, no other";
  size_t withCover = 0;
  for (const Mission& m : Missions::all()) {
    SCOPED_TRACE(m.scene);
    ASSERT_TRUE(missions.count(m.number)) << "no map button starts mission " << m.number;
    GameObject* button = missions[m.number];
    bool coveredOnMap = false;
    // An empty slot counts as no cover, and only a direct child of the mission's button counts as
    // lying on it.
    for (GameObject* cover : menu->LevelUnlock) coveredOnMap |= cover && cover->parent() == button;
    EXPECT_EQ(coveredOnMap, m.cover >= 0) << "a cover lies on the button exactly when the row names one";
    if (m.cover < 0) continue;
    ++withCover;
    ASSERT_LT(m.cover, static_cast<int>(menu->LevelUnlock.size()));
    GameObject* cover = menu->LevelUnlock[m.cover];
    EXPECT_EQ(cover->parent(), button) << "cover " << m.cover << " lies on another mission";
    // A slot that no popup button names reads as null here and fails the comparison.
    EXPECT_EQ(covers[m.cover], cover) << "cover " << m.cover << " opens the popup for another slot";
  }
  // Catches a cover on the map that no row names: three slots with two covered rows would give 3
  // against 2.
  EXPECT_EQ(menu->LevelUnlock.size(), withCover);
  EXPECT_LE(static_cast<int>(withCover), Missions::unlockSlots()) << "each cover has its unlock slot";
}

TEST_F(MissionTable, ANumberOfNoMissionIsSaidInTheLog) {
  // One past the last row's number: after a last mission 12 this would be 13, and the line looked
  // for starts "no mission 13;".
  const int past = Missions::all().back().number + 1;
  struct Case {
    int selected;
    const char* line;  // "" when a mission is found
  };
  // Must outlive the cases, since the last one keeps a pointer into this string.
  const std::string pastLine = "no mission " + std::to_string(past) + "; the missions are";
  const Case cases[] = {
      {Missions::all().front().number, ""}, {0, "no mission chosen"}, {past, pastLine.c_str()}};
  for (const Case& c : cases) {
    // Without this, a line logged for an earlier case would be counted again and the count of 1
    // would not hold.
    engine::Log::clearHistory();
    GameManager::Instance()->SelectedLevel = c.selected;
    const Mission* found = Missions::chosen("test");
    EXPECT_EQ(found == nullptr, *c.line != 0) << c.selected;
    if (*c.line) {
      EXPECT_EQ(engine::Log::countContaining(c.line), 1) << c.selected;
    }
  }
}
