/*
 * Checks that unlocking a level writes a single saved slot and leaves the others as they were, and
 * that a reset GameManager starts with nothing chosen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

#include "frame/GameManager.h"
#include "frame/Missions.h"
#include "platform/storage/SavedPrefs.h"
#include "tests/frame/GameSceneFixture.h"

using engine::SavedPrefs;

class UnlockRule : public GameSceneFixture {
 protected:
  static std::string slot(int i) { return Missions::unlockKey(i); }
};

TEST_F(UnlockRule, WritesOneIntoTheLowestLockedSlotOnly) {
  struct Case {
    std::vector<int> setBefore;
    int expectWritten;  // -1: nothing written
  };
  const int slots = Missions::unlockSlots();
  std::vector<int> all(slots);
  std::iota(all.begin(), all.end(), 0);
  std::vector<int> allButLast(all.begin(), all.end() - 1);
  // With 0, 1 and 3 set, the gap at 2 is filled rather than the slot after the highest.
  const Case cases[] = {
      {{}, 0},
      {{0, 1, 3}, 2},
      {allButLast, slots - 1},
      {all, -1},
  };
  for (const Case& c : cases) {
    SavedPrefs::deleteAll();
    // Slot 3 holds 7, so overwriting it with 1 would show up below.
    for (int i : c.setBefore) SavedPrefs::setInt(slot(i), i == 3 ? 7 : 1);  // any non-zero counts
    GameManager::UnlockNextLevel();
    for (int i = 0; i < slots; ++i) {
      bool wasSet = std::find(c.setBefore.begin(), c.setBefore.end(), i) != c.setBefore.end();
      int want = i == c.expectWritten ? 1 : wasSet ? (i == 3 ? 7 : 1) : 0;
      EXPECT_EQ(SavedPrefs::getInt(slot(i)), want) << "slot " << i << " after " << c.setBefore.size();
    }
    // The index slots is one past the last, so a full set must not spill into a new key.
    EXPECT_FALSE(SavedPrefs::hasKey(slot(slots)));
  }
}

TEST(GameManagerTest, FreshRunHasNothingChosen) {
  GameManager::ResetForTests();
  GameManager* gm = GameManager::Instance();
  EXPECT_EQ(gm, GameManager::Instance());
  EXPECT_EQ(gm->SelectedLevel, 0);
  EXPECT_EQ(gm->CharacterSelection, 0);
  EXPECT_FALSE(gm->GrageSet || gm->MakingWork || gm->CleaningWork);
}
