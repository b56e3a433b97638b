/*
 * Measures the settings popup against the medium advertising banner, both converted to screen
 * pixels, for several screen widths. For each scene a test loads it and calls one shared helper,
 * which shows the banner, resizes the screen, compares rectangles and finally removes the banner
 * and restores the screen size. A second test repeats this with the canvas scaled by width.
 */
#include <algorithm>

#include "platform/ads/AdOverlay.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Screen.h"
#include "platform/core/Scene.h"
#include "tests/frame/GameSceneFixture.h"

using engine::GameObject;
using engine::Vec2;

namespace {

/// A rectangle in screen pixels (y down).
struct PixelBox {
  Vec2 lo, hi;
  // Strict comparisons: boxes that merely share an edge do not overlap.
  bool overlaps(const PixelBox& o) const {
    return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y;
  }
  // Edges may coincide here, so a panel flush with the screen border still counts as inside.
  bool inside(const PixelBox& o) const {
    return lo.x >= o.lo.x && lo.y >= o.lo.y && hi.x <= o.hi.x && hi.y <= o.hi.y;
  }
};

// Gives an object's rectangle in pixels, converted through the object's own canvas, so that the
// popup and the banner can be compared even if they stand on different canvases. Two opposite
// corners are enough as long as the object is not rotated.
PixelBox onScreen(const GameObject& o) {
  Vec2 c[4];
  o.transform().worldCorners(c);
  const engine::Canvas* canvas = engine::Canvas::of(o);
  Vec2 a = canvas->canvasToScreen(c[0]), b = canvas->canvasToScreen(c[2]);
  // World y grows upwards and screen y downwards, so the corner with the lower world y has the
  // larger pixel y. Sorting by min and max keeps lo above and to the left of hi.
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

}  // namespace

/// While the settings popup is open the medium banner stands at the bottom-left: on every screen
/// shape the popup's panel and its close button stay clear of it and on the screen.
class SettingsPopupLayout : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    useContent();
  }

  // A failed ASSERT leaves this helper but not the test, so the calling loop goes on with the next
  // scene. The clean-up at the end is skipped then.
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
      // The size has to be set before the boxes are taken, since both depend on it. No frame runs
      // in between, so the layout must follow the new size by itself.
      engine::Screen::setSize(width, 1080);
      PixelBox screen{{0, 0}, {static_cast<float>(width), 1080}};
      PixelBox ad = onScreen(*picture);
      for (GameObject* part : {panel, close}) {
        PixelBox box = onScreen(*part);
        EXPECT_FALSE(box.overlaps(ad))
            << part->name << " " << box.lo.x << "," << box.lo.y << " - " << box.hi.x << "," << box.hi.y
            << " under the banner " << ad.lo.x << "," << ad.lo.y << " - " << ad.hi.x << "," << ad.hi.y;
        EXPECT_TRUE(box.inside(screen)) << part->name << " leaves the screen";
      }
    }
    // Puts back the usual size and removes the banner, so that the next scene in the loop starts
    // without either.
    engine::Screen::setSize(1920, 1080);
    banner->gameObject().destroy();
  }
};

// Fifteen scenes at three widths, with panel and close button checked each time, make 90 boxes.
TEST_F(SettingsPopupLayout, StaysClearOfTheMediumBannerInEveryScene) {
  const char* scenes[] = {"MainMenuScene",
                          "LevelSelection",
                          "CharacterSelection",
                          "FireTruckGrageScene",
                          "PetrolPumpScene",
                          "Level1",
                          "Level2",
                          "Level3",
                          "Level4",
                          "Level5",
                          "Level6",
                          "Level7",
                          "Level8",
                          "Level9",
                          "Level10"};
  for (const char* name : scenes) {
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
    // At 0 the canvas scale follows the width alone. The value is changed on the loaded scene
    // before measuring, so the popup is laid out at a different scale from the test above.
    canvas->getComponent<engine::Canvas>()->setMatchWidthOrHeight(0);
    expectClearOfTheMediumBanner(std::string(name) + " following the width");
  }
}
