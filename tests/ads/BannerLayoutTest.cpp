#include "frame/DragAndDrop.h"
#include "frame/Missions.h"
#include "garage/DraggableTool.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/Screen.h"
#include "platform/core/Scene.h"
#include "platform/ui/Selectable.h"
#include "tests/ads/SmallBanners.h"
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
void touchAreas(GameObject& control, bool shownOnly, std::vector<GameObject*>& out) {
  if (shownOnly && !control.activeInHierarchy()) return;
  if (auto* graphic = control.getComponent<engine::Graphic>(); graphic && graphic->raycastTarget)
    out.push_back(&control);
  for (const auto& child : control.children()) touchAreas(*child, shownOnly, out);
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
    m_banners = showSmallBanners(content());
    ASSERT_EQ(m_banners.size(), 2u);
  }

  /// The scene's controls (only those shown, or also those still hidden) clear of both banners at every
  /// shape; false when one is not.
  bool expectNoControlUnderABanner(const std::string& where, bool shownOnly) {
    bool clear = true;
    std::vector<GameObject*> controls;
    engine.scene().forEachObject([&](GameObject& o) {
      if (takesTouches(o) && engine::Canvas::of(o)) touchAreas(o, shownOnly, controls);
    });
    for (int width : {1440, 1920, 2340}) {  // 4:3, 16:9 and 19.5:9 at 1080 pixels high
      engine::Screen::setSize(width, 1080);
      for (GameObject* banner : m_banners) {
        ScreenBox ad = ScreenBox::of(*banner);
        for (GameObject* control : controls) {
          ScreenBox box = ScreenBox::of(*control);
          clear &= !box.overlaps(ad);
          EXPECT_FALSE(box.overlaps(ad)) << where << " at " << width << " x 1080: " << control->path() << " "
                                         << box << " under the banner " << ad;
        }
      }
    }
    engine::Screen::setSize(1920, 1080);
    return clear;
  }

  std::vector<GameObject*> m_banners;
};

TEST_F(BannerLayout, NoControlOfAnySceneAfterTheMainMenuLiesUnderASmallBanner) {
  std::vector<std::string> scenes = {"MainMenuScene",  "LevelSelection",      "CharacterSelection",
                                     "SelectionScene", "FireTruckGrageScene", "PetrolPumpScene",
                                     "LoadingMenu"};
  for (const Mission& mission : Missions::all()) scenes.emplace_back(mission.scene);
  for (const std::string& name : scenes) {
    loadNow(name);
    // Every control where the scene file puts it, then those on screen as the scene plays by itself
    // (openings, controls sliding in) for 20 s.
    bool clear = expectNoControlUnderABanner(name, false);
    for (int half = 1; half <= 40 && clear; ++half) {
      for (int frame = 0; frame < 32; ++frame) engine.frame(1.0f / 64);
      clear = expectNoControlUnderABanner(name + " after " + std::to_string(half / 2.0) + " s", true);
    }
  }
  // The watch-ad popup of the level map, brought down over the map by a lock cover.
  loadNow("LevelSelection");
  GameObject* popup = engine.scene().findByName("WatchAdPopup");
  ASSERT_TRUE(popup);
  popup->transform().setAnchoredPosition({20, -70});
  expectNoControlUnderABanner("LevelSelection with the watch-ad popup", false);
}
