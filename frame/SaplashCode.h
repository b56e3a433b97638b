#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"

/// The splash after the consent gate: the truck drives along the filling bar
/// for 8 s of game time, then the main menu (build index 2) loads. No ads.
class SaplashCode : public engine::Behaviour {
 public:
  engine::Image* fillBar = nullptr;
  engine::GameObject* Truck = nullptr;

  void start() override;

  /// First 4 s: bar empty to half, truck to the middle mark.
  void FillBarFilling();
  /// Last 4 s: bar half to full, truck to the end mark; then build index 2 loads.
  void ComplateLoading();
};
