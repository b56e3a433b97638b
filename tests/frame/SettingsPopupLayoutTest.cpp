/*
 * Opens scenes of the shipped content and measures the settings popup against the medium banner in
 * screen pixels, at three screen widths. One helper does the measuring for the scene that is
 * loaded; the tests choose the scenes and, in the second one, how the canvas scales. Boxes are
 * taken afresh after each change of size, because the same canvas point lands on another pixel
 * then.
 */
#include "frame/Missions.h"
#include "platform/ads/AdOverlay.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Screen.h"
#include "platform/core/Scene.h"
#include "tests/frame/GameSceneFixture.h"
#include "tests/frame/ScreenBox.h"

using engine::GameObject;

/// While the settings popup is open the medium banner stands at the bottom-left: on every screen
/// shape the popup's panel and its close button stay clear of it and on the screen.
class SettingsPopupLayout : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    useContent();
  }

  // Needs a loaded scene. A failed ASSERT leaves only this helper, so the calling loop goes on to
  // its next scene; they all come before the first size change, so the screen size is not left
  // altered.
  void expectClearOfTheMediumBanner(const std::string& where) {
    GameObject* popup = engine.scene().findByName("SettingsPopup");
    ASSERT_TRUE(popup) << where;
    GameObject* panel = popup->find("Panel");
    GameObject* close = popup->find("Panel/Close");
    ASSERT_TRUE(panel && close) << where;
    engine::AdOverlay* banner =
        engine::AdOverlay::banner(engine::AdFormat::MediumRectangle, engine::AdPosition::BottomLeft);
    ASSERT_TRUE(banner);
    banner->setShown(true);
    GameObject* picture = banner->gameObject().find("BannerAdPicture");
    ASSERT_TRUE(picture);

    const int widths[] = {1440, 1920, 2340};  // 4:3, 16:9, 19.5:9 at 1080 pixels high
    for (int width : widths) {
      SCOPED_TRACE(where + " at " + std::to_string(width) + " x 1080");
      engine::Screen::setSize(width, 1080);
      ScreenBox screen = ScreenBox::screen(width, 1080);
      ScreenBox ad = ScreenBox::of(*picture);
      for (GameObject* part : {panel, close}) {
        ScreenBox box = ScreenBox::of(*part);
        // Touching edges pass both checks: a panel that starts at x 600 does not overlap a banner
        // that ends at 600, and a box may end exactly on the screen's edge.
        EXPECT_FALSE(box.overlaps(ad)) << part->name << " " << box << " under the banner " << ad;
        EXPECT_TRUE(box.inside(screen)) << part->name << " leaves the screen";
      }
    }
    // The helper runs many times within one test, so the size and the banner must not carry over
    // into the next scene.
    engine::Screen::setSize(1920, 1080);
    banner->gameObject().destroy();
  }
};

TEST_F(SettingsPopupLayout, StaysClearOfTheMediumBannerInEveryScene) {
  std::vector<std::string> scenes = {"MainMenuScene", "LevelSelection", "CharacterSelection",
                                     "FireTruckGrageScene", "PetrolPumpScene"};
  for (const Mission& m : Missions::all()) scenes.emplace_back(m.scene);
  for (const std::string& name : scenes) {
    loadNow(name);
    expectClearOfTheMediumBanner(name);
  }
}

TEST_F(SettingsPopupLayout, StaysClearOfTheMediumBannerOnACanvasThatFollowsTheScreenWidth) {
  // Levels 4 and 10 switch their canvas to follow the screen width for their inside views.
  for (const char* name : {"Level4", "Level10"}) {
    loadNow(name);
    GameObject* canvas = engine.scene().findByName("Canvas");
    ASSERT_TRUE(canvas) << name;
    // Set before measuring: 0 scales by width alone, so at 1440 pixels wide the canvas keeps its
    // width in units and gains height instead.
    canvas->getComponent<engine::Canvas>()->setMatchWidthOrHeight(0);
    expectClearOfTheMediumBanner(std::string(name) + " following the width");
  }
}
