#include "ads/AdsManager.h"
#include "frame/DragAndDrop.h"
#include "garage/DraggableTool.h"
#include "platform/ads/AdOverlay.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/Screen.h"
#include "platform/core/Scene.h"
#include "platform/ui/Selectable.h"
#include "tests/frame/GameSceneFixture.h"
#include "tests/frame/ScreenBox.h"

using engine::GameObject;

namespace {

/// Whether an object takes touches: a button, a hold button or something the child drags.
bool takesTouches(const GameObject& o) {
  return o.getComponent<engine::Selectable>() || o.getComponent<DraggableTool>() ||
         o.getComponent<DragAndDrop>();
}

/// Where a control is touched: its own pictures and those below it that take raycasts.
void touchAreas(GameObject& control, std::vector<GameObject*>& out) {
  if (auto* graphic = control.getComponent<engine::Graphic>(); graphic && graphic->raycastTarget)
    out.push_back(&control);
  for (const auto& child : control.children()) touchAreas(*child, out);
}

}  // namespace

/// The two small banners stay up from the main menu on (the first one makes way only for the
/// medium banner); on every screen shape no control of any later scene may lie under them, or
/// the child's taps there would land on the ad.
class BannerLayout : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    useContent();
    readBannerPositions();
  }

  /// The positions the ad manager's scene object gives the two small banners.
  void readBannerPositions() {
    engine::Scene gate;
    ASSERT_TRUE(content().buildScene("ConsentGate", gate));
    AdsManager* manager = nullptr;
    gate.forEachObject([&](GameObject& o) {
      if (!manager) manager = o.getComponent<AdsManager>();
    });
    ASSERT_TRUE(manager);
    m_positions = {static_cast<engine::AdPosition>(manager->banner1),
                   static_cast<engine::AdPosition>(manager->banner2)};
  }

  /// Every control of the scene, shown or not yet shown, against both banners at every shape.
  void expectNoControlUnderABanner(const std::string& where) {
    std::vector<GameObject*> banners;
    for (engine::AdPosition position : m_positions) {
      engine::AdOverlay* overlay = engine::AdOverlay::banner(engine::AdFormat::Banner, position);
      ASSERT_TRUE(overlay);
      overlay->setShown(true);
      banners.push_back(overlay->gameObject().find("BannerAdPicture"));
    }
    std::vector<GameObject*> controls;
    engine.scene().forEachObject([&](GameObject& o) {
      if (takesTouches(o) && engine::Canvas::of(o)) touchAreas(o, controls);
    });
    for (int width : {1440, 1920, 2340}) {  // 4:3, 16:9 and 19.5:9 at 1080 pixels high
      engine::Screen::setSize(width, 1080);
      for (GameObject* banner : banners) {
        ScreenBox ad = ScreenBox::of(*banner);
        for (GameObject* control : controls) {
          ScreenBox box = ScreenBox::of(*control);
          EXPECT_FALSE(box.overlaps(ad)) << where << " at " << width << " x 1080: " << control->path() << " "
                                         << box << " under the banner " << ad;
        }
      }
    }
    engine::Screen::setSize(1920, 1080);
    for (GameObject* banner : banners) banner->parent()->destroy();
  }

  std::vector<engine::AdPosition> m_positions;
};

TEST_F(BannerLayout, NoControlOfAnySceneAfterTheMainMenuLiesUnderASmallBanner) {
  for (const char* name : {"MainMenuScene", "LevelSelection", "CharacterSelection", "SelectionScene",
                           "FireTruckGrageScene", "PetrolPumpScene", "LoadingMenu", "Level1", "Level2",
                           "Level3", "Level4", "Level5", "Level6", "Level7", "Level8", "Level9", "Level10"}) {
    loadNow(name);
    expectNoControlUnderABanner(name);
  }
  // The watch-ad popup of the level map, brought down over the map by a lock cover.
  loadNow("LevelSelection");
  GameObject* popup = engine.scene().findByName("WatchAdPopup");
  ASSERT_TRUE(popup);
  popup->transform().setAnchoredPosition({20, -70});
  expectNoControlUnderABanner("LevelSelection with the watch-ad popup");
}
