#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "ads/AdsManager.h"
#include "platform/ads/AdOverlay.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Scene.h"

/// The pictures of the two small banners, shown where the ad manager's scene object (in the consent
/// gate) puts them: from the main menu on they stay up over every scene. They outlive scene loads.
inline std::vector<engine::GameObject*> showSmallBanners(const engine::ContentLibrary& content) {
  engine::Scene gate;
  AdsManager* manager = nullptr;
  if (content.buildScene("ConsentGate", gate))
    gate.forEachObject([&](engine::GameObject& o) {
      if (!manager) manager = o.getComponent<AdsManager>();
    });
  if (!manager) {
    ADD_FAILURE() << "no ad manager in the consent gate";
    return {};
  }
  std::vector<engine::GameObject*> pictures;
  for (AdPosition position : {manager->banner1, manager->banner2}) {
    engine::AdOverlay* overlay =
        engine::AdOverlay::banner(engine::AdFormat::Banner, static_cast<engine::AdPosition>(position));
    if (!overlay) {
      ADD_FAILURE() << "no scene for the banners";
      return {};
    }
    overlay->setShown(true);
    pictures.push_back(overlay->gameObject().find("BannerAdPicture"));
  }
  return pictures;
}
