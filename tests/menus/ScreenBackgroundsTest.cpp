/*
 * Measures full-screen pictures in two ways. The first test works on geometry alone: it resizes
 * the screen, compares the drawn rectangle with the proportions in the SVG file, and probes a grid
 * of points for something opaque behind them. The second renders two scenes at 4:3, saves
 * screenshots and inspects pixels near the picture's edge. Both load scenes from the shipped
 * content through the fixture.
 */
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Screen.h"
#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "tests/frame/GameSceneFixture.h"
#include "tests/platform/render/Png.h"

using engine::Vec2;

namespace {

struct Box {
  Vec2 lo, hi;
  bool contains(Vec2 p) const { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; }
  Vec2 size() const { return hi - lo; }
};

// Corners 0 and 2 are opposite each other, and taking the minimum and maximum keeps lo below hi
// even when a rectangle is mirrored. The box is exact for rectangles that are not rotated.
Box worldBox(const engine::GameObject& o) {
  Vec2 c[4];
  o.transform().worldCorners(c);
  return {{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y)},
          {std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)}};
}

/// The width and height an SVG file declares.
Vec2 svgSize(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::smatch m;
  std::string s = text.str();
  // Height has to follow width directly and both must be plain numbers without a unit. Anything
  // else, an unreadable file included, yields a zero size, which the caller rejects before
  // dividing by it.
  if (!std::regex_search(s, m, std::regex(R"re(<svg[^>]*\swidth="([0-9.]+)"\s+height="([0-9.]+)")re")))
    return {};
  return {std::stof(m[1]), std::stof(m[2])};
}

}  // namespace

/// The screens with a full-screen picture, at every ratio from 4:3 to 21:9: the picture keeps
/// its proportions, and it or plain colour layers behind it cover the whole screen.
class ScreenBackgrounds : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    useContent();
  }
};

TEST_F(ScreenBackgrounds, KeepTheirShapeAndFillTheScreenFrom4To3To21To9) {
  const char* scenes[] = {"ConsentGate",    "Splash",         "LoadingMenu",        "MainMenuScene",
                          "LevelSelection", "SelectionScene", "FireTruckGrageScene"};
  const int widths[] = {1440, 1920, 2340, 2520};  // 4:3, 16:9, 19.5:9, 21:9 at 1080 pixels high
  for (const char* name : scenes) {
    loadNow(name);
    engine::GameObject* background = engine.scene().findByName("Background");
    ASSERT_TRUE(background) << name;
    auto* picture = background->getComponent<engine::Image>();
    Vec2 natural = svgSize(content().spritePath(picture->sprite.name));
    ASSERT_GT(natural.y, 0) << picture->sprite.name;
    for (int width : widths) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(width) + " x 1080");
      engine::Screen::setSize(width, 1080);
      Box drawn = worldBox(*background);
      EXPECT_NEAR(drawn.size().x / drawn.size().y, natural.x / natural.y, 0.005)
          << "the picture keeps its shape";

      Box screen = worldBox(engine::Canvas::of(*background)->rootCanvas()->gameObject());
      std::vector<Box> cover{drawn};
      // An image without a sprite is a plain colour layer. It counts as cover only if it is fully
      // opaque, active and not a target for taps; a translucent one would let the empty screen
      // show through.
      for (auto* image : engine.scene().findComponents<engine::Image>())
        if (image->sprite.empty() && image->color.a >= 1 && image->isActiveAndEnabled() &&
            !image->raycastTarget)
          cover.push_back(worldBox(image->gameObject()));
      // Nine columns and five rows include the borders: i = 0 and i = 8 are the left and right
      // edges, where a picture that is too narrow fails first.
      for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 4; ++j) {
          Vec2 p = screen.lo + screen.size() * Vec2{i / 8.0f, j / 4.0f};
          bool covered = std::any_of(cover.begin(), cover.end(), [p](const Box& b) { return b.contains(p); });
          EXPECT_TRUE(covered) << "nothing behind screen point " << p.x << ", " << p.y;
        }
    }
    // The last width tried was 2520, so the usual size is put back before the next scene loads.
    engine::Screen::setSize(1920, 1080);
  }
}

TEST_F(ScreenBackgrounds, At4To3TheMapShowsNoLineAtThePicturesEdgeAndTheGarageFloorEndsInItsStripe) {
  engine.attachRenderer(std::make_unique<engine::Renderer>(scene, false, 1440, 1080));
  engine.renderer()->setContentDir(std::string(RESCUE_SOURCE_DIR) + "/content");
  // Ink is nearly black in all three channels; yellow is strong in red and green and weak in blue.
  // The ranges leave room for blended edge pixels.
  auto isInk = [](Rgb c) { return c.r < 80 && c.g < 80 && c.b < 90; };
  auto isYellow = [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 120; };
  const std::string shot = ::testing::TempDir() + "/backgrounds-" + std::to_string(::getpid()) + ".png";

  // The canvas is 1440 units high on 1080 pixels, or 0.75 pixel per unit. From the top, y = -540
  // is (720 + 540) * 0.75 = 945 pixels down, and the scan takes ten rows on either side.
  loadNow("LevelSelection");
  engine.frame(0.02f);
  ASSERT_TRUE(engine.renderer()->screenshot(shot));
  Png map(shot);
  ASSERT_TRUE(map.ok());
  // The picture's lower edge, canvas y = -540, is pixel row 945 on this 1920 x 1440 canvas.
  for (int y = 935; y <= 955; ++y)
    for (int x = 0; x < 1440; x += 8) ASSERT_FALSE(isInk(map.at(x, y))) << "map pixel " << x << ", " << y;

  loadNow("SelectionScene");
  engine.frame(0.02f);
  ASSERT_TRUE(engine.renderer()->screenshot(shot));
  Png garage(shot);
  ASSERT_TRUE(garage.ok());
  for (int x = 0; x < 1440; x += 8) {
    // Row 1070 lies close to the bottom of the 1080 rows, where the floor has to end in its stripe
    // of ink and yellow.
    Rgb c = garage.at(x, 1070);
    EXPECT_TRUE(isInk(c) || isYellow(c))
        << "garage pixel " << x << " is " << c.r << ", " << c.g << ", " << c.b;
  }
}
