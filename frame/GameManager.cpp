#include "frame/GameManager.h"

#include <string>

#include "platform/storage/SavedPrefs.h"

GameManager* GameManager::instance = nullptr;

GameManager* GameManager::Instance() {
  if (!instance) instance = new GameManager();
  return instance;
}

void GameManager::UnlockNextLevel() {
  for (int slot = 0; slot < 10; ++slot) {
    std::string key = "UnlockedLevels" + std::to_string(slot);
    if (engine::SavedPrefs::getInt(key) == 0) {
      engine::SavedPrefs::setInt(key, 1);
      return;
    }
  }
}

void GameManager::ResetForTests() {
  delete instance;
  instance = nullptr;
}
