/*
 * Handles the main menu's buttons and its blinking lights. The two buttons that lead to other
 * scenes play a sound and leave the change to a routine, while both links out of the game pass
 * through openBehindGate. The lights keep going because Ambulance_Light_Method and Light_Wait
 * start each other in turn.
 */
#include "menus/MainMenu.h"

#include "ads/AdsManager.h"
#include "frame/LoadingMenuScene.h"
#include "frame/SoundManager.h"
#include "frame/SoundSetting.h"
#include "menus/ParentalGate.h"
#include "platform/core/ClassRegistry.h"
#include "platform/services/Application.h"
#include "platform/storage/SavedPrefs.h"

using engine::Application;

RESCUE_CLASS(MainMenu) {
  RESCUE_FIELD(Settingpanel);
  RESCUE_FIELD(Exitpanel);
  RESCUE_FIELD(Light1);
  RESCUE_FIELD(Light2);
  RESCUE_METHOD(SettingPopUpOn);
  RESCUE_METHOD(ExitPopUpOn);
  RESCUE_METHOD(ExitPopUpOF);
  RESCUE_METHOD(Exit);
  RESCUE_LEAVING_METHOD(PlayFunction);
  RESCUE_LEAVING_METHOD(SelectionFunction);
  RESCUE_METHOD(PrivacypolicyMethod);
  RESCUE_METHOD(RateUsMethod);
  RESCUE_METHOD(Ambulance_Light_Method);
}

namespace {

// Accepts null, so a panel or light that is not assigned is passed over.
void show(engine::GameObject* object, bool shown) {
  if (object) object->setActive(shown);
}

}  // namespace

void MainMenu::start() {
  if (AdsManager::Instance) {
    AdsManager::Instance->Show_BannerAd1();
    AdsManager::Instance->Show_BannerAd2();
  }
  // Written only while it reads 0, so another value stored earlier is left alone.
  if (engine::SavedPrefs::getInt("Game") == 0) engine::SavedPrefs::setInt("Game", 1);
  Ambulance_Light_Method();
}

void MainMenu::SettingPopUpOn() { SoundSetting::SettingPopUpOn(Settingpanel); }

void MainMenu::ExitPopUpOn() {
  SoundManager::effect(&SoundManager::buttonClick);
  show(Exitpanel, true);
}

void MainMenu::ExitPopUpOF() {
  SoundManager::effect(&SoundManager::buttonClick);
  show(Exitpanel, false);
}

void MainMenu::Exit() { Application::quit(); }

void MainMenu::PlayFunction() {
  SoundManager::effect(&SoundManager::PlayButtonSound);
  startRoutine(wait());
}

void MainMenu::SelectionFunction() {
  SoundManager::effect(&SoundManager::PlayButtonSound);
  startRoutine(wait1());
}

engine::Routine MainMenu::wait() {
  co_await engine::Wait{0.5};
  LoadingMenuScene::GoTo("LevelSelection");
}

engine::Routine MainMenu::wait1() {
  co_await engine::Wait{0.5};
  LoadingMenuScene::GoTo("SelectionScene");
}

void MainMenu::PrivacypolicyMethod() { openBehindGate(Application::configString("privacyPolicyUrl")); }

void MainMenu::RateUsMethod() { openBehindGate(storePageUrl()); }

void MainMenu::openBehindGate(const std::string& url) {
  // The lambda copies the address: `url` refers to a temporary of the caller, which is gone long
  // before a grown-up taps an answer.
  ParentalGate::Ask([url] { Application::openUrl(url); });
}

std::string MainMenu::storePageUrl() {
  // Joined with nothing in between, so the configured prefix must carry its own ending: "p=" and
  // "a.b" give "p=a.b".
  return Application::configString("storePageUrlPrefix") + Application::packageIdentifier();
}

void MainMenu::Ambulance_Light_Method() {
  show(Light1, true);
  show(Light2, false);
  // One call sets off an endless cycle, so start makes it once; each further call would add a
  // second cycle switching the same two lights.
  startRoutine(Light_Wait());
}

engine::Routine MainMenu::Light_Wait() {
  co_await engine::Wait{1};
  show(Light1, false);
  show(Light2, true);
  co_await engine::Wait{1};
  Ambulance_Light_Method();
}
