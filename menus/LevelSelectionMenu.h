#pragma once

#include <vector>

#include "ads/AdsManager.h"
#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"

/// The level map "LevelSelection": panels of mission buttons brought into view
/// one at a time by the panel buttons, lock covers read from the saved unlock
/// slots, and the watch-ad popup that lifts a cover after a rewarded ad.
class LevelSelectionMenu : public engine::Behaviour {
 public:
  static LevelSelectionMenu* Instance;

  int LevelNumber = 0;
  std::vector<engine::GameObject*> GamePlayLevel;
  std::vector<engine::GameObject*> GamePlayLevelButtons;
  std::vector<engine::GameObject*> GamePlayLevelRedObj;
  std::vector<engine::Sprite> GamePlayLevelYellowImage;
  std::vector<engine::Sprite> GamePlayLevelGreyImage;
  engine::GameObject* Settingpanel = nullptr;
  engine::GameObject* WatchAdsPopUp = nullptr;
  std::vector<engine::GameObject*> LevelUnlock;
  int unlockedLevels = 0;
  int PassVariable = 0;

  void start() override;

  /// Brings panel ID into view; the panel buttons ignore taps until it is there.
  void LevelSelection_Method(int ID);
  /// Starts mission ID (a number of `Missions`) with its repair visit to the garage.
  void LevelPlay_Method(int ID);
  /// Opens the watch-ad popup for cover ID and unlocks its slot for later visits.
  void WatchAdPopup_ShowMethod(int ID);
  void YesBtn_Method();
  void NoBtn_Method();
  /// The reward: the popup slides out and the cover of PassVariable goes.
  void UnLocking_Level_Method_Call();
  void SettingPopUpOn();
  void UnlockNextLevel();
  void UnlockLevel(engine::GameObject* level);
  void LockLevel(engine::GameObject* level);

  /// The reward step handed to the ad manager for the slot of the open popup. It
  /// writes that slot whenever it pays, the screen gone or not, and lifts the
  /// slot's cover on the screen that is up; the popup slides out only on the
  /// visit that asked for the ad.
  Delegate_Reward rewardStep();

  std::string check();

 private:
  engine::Routine Take_Time1();
  engine::Routine Delying();
  void setPanelButtonsInteractable(bool interactable);
  void slidePopup(engine::Vec2 to);
  bool isCover(int ID) const { return ID >= 0 && ID < static_cast<int>(LevelUnlock.size()); }
  static void payOut(unsigned visit, int slot);

  unsigned m_visit = 0;
};
