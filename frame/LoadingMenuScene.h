#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"

/// The loading screen "LoadingMenu". Every scene change by name passes
/// through it: `GoTo` stores the target in `sceneName` and loads "LoadingMenu".
/// It drives the truck along the filling bar for 8 s of game time, asks for an
/// interstitial and the medium banner meanwhile, then loads `sceneName`, whose
/// pictures are prepared meanwhile.
class LoadingMenuScene : public engine::Behaviour {
 public:
  engine::Image* fillBar = nullptr;
  engine::GameObject* Truck = nullptr;

  /// The next scene by name; kept until the next controller overwrites it.
  static std::string sceneName;

  /// The routing rule. The change takes effect at the end of the frame.
  static void GoTo(const std::string& scene);
  /// Names this screen as the scene to prepare while the next one plays: every change by name
  /// comes back through it.
  static void prepareLoadingScreen();

  void start() override;

  /// First 4 s: bar empty to half, truck to the middle mark.
  void FillBarFilling();
  /// Last 4 s: bar half to full, truck to the end mark; then the target loads.
  void ComplateLoading();

 private:
  void finishLoading();
};
