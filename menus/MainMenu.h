#pragma once

#include <string>

#include "platform/core/Behaviour.h"

/// The main menu "MainMenuScene": both small banners, the blinking ambulance
/// lights, and the menu's buttons (play, garage gallery, settings, exit with
/// its popup, privacy policy, rating the game).
class MainMenu : public engine::Behaviour {
 public:
  engine::GameObject* Settingpanel = nullptr;
  engine::GameObject* Exitpanel = nullptr;
  engine::GameObject* Light1 = nullptr;
  engine::GameObject* Light2 = nullptr;

  void start() override;

  void SettingPopUpOn();
  void ExitPopUpOn();
  void ExitPopUpOF();
  /// Quits at once, silently, whatever is on screen.
  void Exit();
  /// To the level selection, 0.5 s after the play sound.
  void PlayFunction();
  /// To the garage gallery "SelectionScene", 0.5 s after the play sound.
  void SelectionFunction();
  /// The privacy page and the store page, each behind the grown-up gate.
  void PrivacypolicyMethod();
  void RateUsMethod();
  /// Light1 on, Light2 off; a second later the other way round; a second
  /// after that the cycle starts again.
  void Ambulance_Light_Method();

  /// The store page of this game: the configured prefix and the package identifier.
  static std::string storePageUrl();

 private:
  static void openBehindGate(const std::string& url);
  engine::Routine wait();
  engine::Routine wait1();
  engine::Routine Light_Wait();
};
