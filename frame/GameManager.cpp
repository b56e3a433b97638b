/*
 * Holds the run's flags in one heap object made on demand, while mission unlocks go to SavedPrefs
 * and so don't depend on that object.
 */
#include "frame/GameManager.h"

#include <string>

#include "frame/Missions.h"
#include "platform/core/ClassRegistry.h"
#include "platform/storage/SavedPrefs.h"

GameManager* GameManager::instance = nullptr;

// The run's flags, readable by the driver as `static GameManager.SelectedLevel` and the like.
RESCUE_CLASS(GameManager) {
  // Each call goes through Instance(), so the address stays right after ResetForTests, and asking
  // for it may create the object.
  c.staticField("GrageSet", [] { return &GameManager::Instance()->GrageSet; });
  c.staticField("SelectedLevel", [] { return &GameManager::Instance()->SelectedLevel; });
  c.staticField("CharacterSelection", [] { return &GameManager::Instance()->CharacterSelection; });
  c.staticField("MakingWork", [] { return &GameManager::Instance()->MakingWork; });
  c.staticField("CleaningWork", [] { return &GameManager::Instance()->CleaningWork; });
}

GameManager* GameManager::Instance() {
  if (!instance) instance = new GameManager();
  return instance;
}

void GameManager::UnlockNextLevel() {
  for (int slot = 0; slot < Missions::unlockSlots(); ++slot) {
    std::string key = Missions::unlockKey(slot);
    if (engine::SavedPrefs::getInt(key) == 0) {
      // Stops at the first 0, so slots 1, 0, 0 become 1, 1, 0.
      engine::SavedPrefs::setInt(key, 1);
      return;
    }
  }
}

// Pointers from earlier Instance() calls dangle afterwards; saved unlocks stay.
void GameManager::ResetForTests() {
  delete instance;
  instance = nullptr;
}
