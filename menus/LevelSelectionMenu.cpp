/*
 * Drives the level map: which mission panel is in view, which lock covers are on, and the popup
 * that lifts a cover for a rewarded ad. A panel tap turns the panel buttons off and starts
 * Take_Time1, which swaps the panels and turns the buttons on again. Covers follow the saved
 * unlock slots, read in start and written in payOut. The reward carries its own visit number and
 * slot, so it can pay out after the screen that asked for it has gone.
 */
#include "menus/LevelSelectionMenu.h"

#include <string>

#include "frame/GameManager.h"
#include "frame/LoadingMenuScene.h"
#include "frame/Missions.h"
#include "frame/SoundManager.h"
#include "frame/SoundSetting.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/storage/SavedPrefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using engine::Ease;
using engine::GameObject;
using engine::Tweens;

LevelSelectionMenu* LevelSelectionMenu::Instance = nullptr;

RESCUE_CLASS(LevelSelectionMenu) {
  RESCUE_SELF(Instance);
  RESCUE_FIELD(LevelNumber);
  RESCUE_FIELD(GamePlayLevel);
  RESCUE_FIELD(GamePlayLevelButtons);
  RESCUE_FIELD(GamePlayLevelRedObj);
  RESCUE_FIELD(GamePlayLevelYellowImage);
  RESCUE_FIELD(GamePlayLevelGreyImage);
  RESCUE_FIELD(Settingpanel);
  RESCUE_FIELD(WatchAdsPopUp);
  RESCUE_FIELD(LevelUnlock);
  RESCUE_FIELD(unlockedLevels);
  RESCUE_FIELD(PassVariable);
  RESCUE_METHOD(LevelSelection_Method);
  RESCUE_LEAVING_METHOD(LevelPlay_Method);
  RESCUE_METHOD(WatchAdPopup_ShowMethod);
  RESCUE_COVERING_METHOD(YesBtn_Method);
  RESCUE_METHOD(NoBtn_Method);
  RESCUE_METHOD(UnLocking_Level_Method_Call);
  RESCUE_METHOD(SettingPopUpOn);
  RESCUE_METHOD(UnlockNextLevel);
  c.validate(&LevelSelectionMenu::check);
}

namespace {

constexpr engine::Vec2 kPopupInView{20, -70};
constexpr engine::Vec2 kPopupOutOfView{20, 1570};
// Number of the latest visit, shared by all instances. start takes the next one, so the first
// visit is 1 and an m_visit of 0 means start has not run.
unsigned s_visits = 0;

}  // namespace

std::string LevelSelectionMenu::check() {
  // LevelSelection_Method uses one panel index for all these lists without testing their sizes, so
  // none may be shorter than GamePlayLevel. Longer lists are accepted.
  size_t panels = GamePlayLevel.size();
  if (GamePlayLevelButtons.size() < panels || GamePlayLevelRedObj.size() < panels ||
      GamePlayLevelYellowImage.size() < panels || GamePlayLevelGreyImage.size() < panels)
    return "GamePlayLevelButtons, GamePlayLevelRedObj, GamePlayLevelYellowImage and GamePlayLevelGreyImage "
           "need an entry for each of the " +
           std::to_string(panels) + " panels of GamePlayLevel";
  if (static_cast<int>(LevelUnlock.size()) > Missions::unlockSlots())
    return "LevelUnlock: at most " + std::to_string(Missions::unlockSlots()) + " covers, one per unlock slot";
  return "";
}

void LevelSelectionMenu::start() {
  m_visit = ++s_visits;
  for (int i = 0; i < static_cast<int>(LevelUnlock.size()); ++i) {
    // Only a stored 1 counts as unlocked; with any other value the cover stays on.
    if (engine::SavedPrefs::getInt(Missions::unlockKey(i)) == 1)
      UnlockLevel(LevelUnlock[i]);
    else
      LockLevel(LevelUnlock[i]);
  }
}

void LevelSelectionMenu::UnlockLevel(GameObject* level) {
  // The argument is the cover, not the mission beneath it: unlocked means the cover is inactive.
  if (level) level->setActive(false);
}

void LevelSelectionMenu::LockLevel(GameObject* level) {
  if (level) level->setActive(true);
}

void LevelSelectionMenu::LevelSelection_Method(int ID) {
  if (ID < 0 || ID >= static_cast<int>(GamePlayLevel.size())) {
    engine::Log::write("menus", "LevelSelection_Method: no panel " + std::to_string(ID));
    return;
  }
  SoundManager::effect(&SoundManager::buttonClick);
  // Take_Time1 reads this after its waits, so it must be set before the routine starts. The panel
  // buttons are off by then and cannot change it halfway.
  LevelNumber = ID;
  // Resets every button first and marks the chosen one afterwards, so the earlier choice need not
  // be known. With three panels and ID 1, all three turn grey, then button 1 turns yellow and its
  // red object comes on.
  for (size_t i = 0; i < GamePlayLevel.size(); ++i) {
    if (auto* button =
            GamePlayLevelButtons[i] ? GamePlayLevelButtons[i]->getComponent<engine::Button>() : nullptr)
      button->interactable = false;
    if (auto* image =
            GamePlayLevelButtons[i] ? GamePlayLevelButtons[i]->getComponent<engine::Image>() : nullptr)
      image->sprite = GamePlayLevelGreyImage[i];
    if (GamePlayLevelRedObj[i]) GamePlayLevelRedObj[i]->setActive(false);
  }
  if (auto* image =
          GamePlayLevelButtons[ID] ? GamePlayLevelButtons[ID]->getComponent<engine::Image>() : nullptr)
    image->sprite = GamePlayLevelYellowImage[ID];
  if (GamePlayLevelRedObj[ID]) GamePlayLevelRedObj[ID]->setActive(true);
  startRoutine(Take_Time1());
}

engine::Routine LevelSelectionMenu::Take_Time1() {
  co_await engine::Wait{0.2};
  SoundManager::effect(&SoundManager::PopUpCloseSound);
  // Sends up every panel, the chosen one included. The wait below equals the length of this move;
  // a shorter one would let two moves pull at the chosen panel at once.
  for (GameObject* panel : GamePlayLevel)
    if (panel) Tweens::localMove(panel->transform(), {0, 1000, 0}, 0.5f).setEase(Ease::Linear);
  co_await engine::Wait{0.5};
  SoundManager::effect(&SoundManager::PopUpShowSound);
  GameObject* chosen = GamePlayLevel[LevelNumber];
  // Without a panel there is no move whose completion could turn the buttons on again, so it
  // happens here; otherwise they would stay off.
  if (!chosen) co_return setPanelButtonsInteractable(true);
  Tweens::localMove(chosen->transform(), {0, -32, 0}, 0.5f).setEase(Ease::Linear).onComplete([this] {
    setPanelButtonsInteractable(true);
  });
}

void LevelSelectionMenu::setPanelButtonsInteractable(bool interactable) {
  for (GameObject* object : GamePlayLevelButtons)
    if (auto* button = object ? object->getComponent<engine::Button>() : nullptr)
      button->interactable = interactable;
}

void LevelSelectionMenu::LevelPlay_Method(int ID) {
  // A button bound to no mission would lead to a garage with nothing to repair: stay on the map.
  if (!Missions::find(ID)) {
    engine::Log::write("menus", "LevelPlay_Method: no mission " + std::to_string(ID));
    return;
  }
  SoundManager::effect(&SoundManager::LevelSelectionSound);
  GameManager::Instance()->SelectedLevel = ID;
  startRoutine(Delying());
}

engine::Routine LevelSelectionMenu::Delying() {
  co_await engine::Wait{0.5};
  LoadingMenuScene::GoTo("FireTruckGrageScene");
  // Both flags are written, so a value left from an earlier visit cannot leave the two on
  // together.
  GameManager::Instance()->MakingWork = true;
  GameManager::Instance()->CleaningWork = false;
}

void LevelSelectionMenu::WatchAdPopup_ShowMethod(int ID) {
  if (!isCover(ID)) {
    engine::Log::write("menus", "WatchAdPopup_ShowMethod: no lock cover " + std::to_string(ID));
    return;
  }
  // Kept for YesBtn_Method, which takes no argument and learns from here which cover was meant.
  PassVariable = ID;
  slidePopup(kPopupInView);
}

void LevelSelectionMenu::YesBtn_Method() {
  // The reward step is built at the moment of the Yes, so it stays bound to this cover even if
  // PassVariable changes before the ad pays.
  if (AdsManager::Instance) AdsManager::Instance->Show_Ad_Reward(rewardStep());
}

Delegate_Reward LevelSelectionMenu::rewardStep() {
  // Captures plain values instead of `this`, which may be gone by then. On visit 3 with
  // PassVariable 2 the step calls payOut(3, 2); a PassVariable that names no cover becomes -1, for
  // which nothing is saved.
  return [visit = m_visit, slot = isCover(PassVariable) ? PassVariable : -1] { payOut(visit, slot); };
}

void LevelSelectionMenu::UnLocking_Level_Method_Call() { rewardStep()(); }

// The slot is written only once an ad has paid out: a No, or an ad that never pays, unlocks nothing.
void LevelSelectionMenu::payOut(unsigned visit, int slot) {
  // Saved before the screen is looked at, so the reward is kept even with no screen up; start then
  // leaves that cover off on the next visit.
  if (slot >= 0) engine::SavedPrefs::setInt(Missions::unlockKey(slot), 1);
  LevelSelectionMenu* screen = Instance;
  if (!screen) return;
  // An ad asked for on visit 3 that pays during visit 4 must not close a popup opened on visit 4.
  // The cover below is lifted on either visit, since its slot is now unlocked.
  if (screen->m_visit == visit) screen->slidePopup(kPopupOutOfView);
  if (screen->isCover(slot)) screen->UnlockLevel(screen->LevelUnlock[slot]);
}

void LevelSelectionMenu::NoBtn_Method() { slidePopup(kPopupOutOfView); }

void LevelSelectionMenu::slidePopup(engine::Vec2 to) {
  if (WatchAdsPopUp) Tweens::anchoredMove(WatchAdsPopUp->transform(), to, 0.5f).setEase(Ease::Linear);
}

void LevelSelectionMenu::SettingPopUpOn() { SoundSetting::SettingPopUpOn(Settingpanel); }

void LevelSelectionMenu::UnlockNextLevel() {
  if (unlockedLevels >= 1 && unlockedLevels < static_cast<int>(LevelUnlock.size()))
    UnlockLevel(LevelUnlock[unlockedLevels - 1]);
}
