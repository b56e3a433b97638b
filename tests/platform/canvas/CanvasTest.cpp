/*
 * Checks how a Canvas turns screen pixels into its own units and back, and the order in which
 * DrawList puts graphics from several canvases. The fixture tests work on the scene, canvas and
 * helpers that UiFixture provides, adding objects and then reading positions back in pixels.
 * Screen size is shared state outside the canvas, so tests whose numbers depend on it set it
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/canvas/DrawList.h"
#include "tests/platform/ui/UiFixture.h"

using namespace engine;

namespace {

struct ScaleCase {
  int width, height;
  Canvas::ScreenMatchMode mode;
  float match;
  float expected;
};

}  // namespace

TEST(CanvasScaler, ScaleFactorFollowsTheMatchRule) {
  using M = Canvas::ScreenMatchMode;
  // The reference is 1920 x 1080. Match 0 takes the width ratio, 1 the height ratio and 0.5 their
  // geometric mean: 2048 x 1536 gives 1.0667 and 1.4222, so about 1.2317. Expand takes the smaller
  // ratio and Shrink the larger, whatever the match value says.
  const ScaleCase cases[] = {
      {1920, 1080, M::MatchWidthOrHeight, 0.5f, 1.0f},
      {3840, 2160, M::MatchWidthOrHeight, 0.0f, 2.0f},
      {2048, 1536, M::MatchWidthOrHeight, 0.0f, 2048.0f / 1920},
      {2048, 1536, M::MatchWidthOrHeight, 1.0f, 1536.0f / 1080},
      {2048, 1536, M::MatchWidthOrHeight, 0.5f, std::sqrt(2048.0f / 1920 * 1536.0f / 1080)},
      {2340, 1080, M::MatchWidthOrHeight, 1.0f, 1.0f},
      {2340, 1080, M::MatchWidthOrHeight, 0.0f, 2340.0f / 1920},
      {2048, 1536, M::Expand, 0.5f, 2048.0f / 1920},
      {2048, 1536, M::Shrink, 0.5f, 1536.0f / 1080},
  };
  for (const ScaleCase& c : cases) {
    float sf = Canvas::computeScaleFactor({float(c.width), float(c.height)}, {1920, 1080}, c.mode, c.match);
    EXPECT_NEAR(sf, c.expected, 1e-4) << c.width << "x" << c.height << " match " << c.match;
  }
}

class CanvasFixture : public UiFixture {};

TEST_F(CanvasFixture, ScreenCanvasCoversTheScreenAndCornerControlsStayInTheirCorners) {
  GameObject* lowerRight = image("lowerRight", {-40, 40}, {200, 120});
  // Equal anchors make a single anchor point, so the given size is the real size and the offset is
  // the inset from that corner.
  lowerRight->transform().anchorMin = lowerRight->transform().anchorMax = {1, 0};
  lowerRight->transform().pivot = {1, 0};
  GameObject* upperLeft = image("upperLeft", {40, -40}, {160, 160});
  upperLeft->transform().anchorMin = upperLeft->transform().anchorMax = {0, 1};
  upperLeft->transform().pivot = {0, 1};

  const int screens[][2] = {{2048, 1536}, {1920, 1080}, {2340, 1080}, {2532, 1170}};
  for (auto& s : screens) {
    Screen::setSize(s[0], s[1]);
    // Read again after each resize, because the expected pixel distances all scale with it.
    float sf = canvas->scaleFactor();
    SCOPED_TRACE(std::to_string(s[0]) + "x" + std::to_string(s[1]));
    EXPECT_NEAR(canvasObject->transform().size().x * sf, s[0], 0.01);
    EXPECT_NEAR(canvasObject->transform().size().y * sf, s[1], 0.01);

    Vec2 c[4];
    lowerRight->transform().worldCorners(c);  // bl, tl, tr, br
    Vec2 br = px(c[3]), tl = px(c[1]);
    EXPECT_NEAR(br.x, s[0] - 40 * sf, 0.05);
    // Pixel y grows downwards while canvas y grows upwards, so an inset of 40 units from the
    // bottom is subtracted from the screen height.
    EXPECT_NEAR(br.y, s[1] - 40 * sf, 0.05);
    EXPECT_NEAR(br.x - tl.x, 200 * sf, 0.05);
    upperLeft->transform().worldCorners(c);
    EXPECT_NEAR(px(c[1]).x, 40 * sf, 0.05);
    EXPECT_NEAR(px(c[1]).y, 40 * sf, 0.05);
  }
}

TEST_F(CanvasFixture, ScreenAndCanvasPointsConvertBothWays) {
  Screen::setSize(2048, 1536);
  // The scale becomes 2048 / 1920 = 1.0667, which makes the height 1536 / 1.0667 = 1440 units.
  // With the origin in the centre, the top left corner is (-960, 720).
  canvas->setMatchWidthOrHeight(0);  // applies at once: 1920 units across
  EXPECT_NEAR(canvasObject->transform().size().x, 1920, 1e-3);
  EXPECT_NEAR(canvasObject->transform().size().y, 1440, 1e-3);
  Vec2 centre = canvas->screenToCanvas({1024, 768});
  EXPECT_NEAR(centre.x, 0, 1e-4);
  EXPECT_NEAR(centre.y, 0, 1e-4);
  Vec2 topLeft = canvas->screenToCanvas({0, 0});
  EXPECT_NEAR(topLeft.x, -960, 1e-3);
  EXPECT_NEAR(topLeft.y, 720, 1e-3) << "y points up in canvas space";
  Vec2 back = canvas->canvasToScreen({300, -200});
  Vec2 again = canvas->screenToCanvas(back);
  EXPECT_NEAR(again.x, 300, 1e-3);
  EXPECT_NEAR(again.y, -200, 1e-3);
  EXPECT_NEAR(Screen::toWorld({0, 0}).x, -960, 1e-3) << "the main mapping follows the scene's canvas";

  GameObject* box = image("box", {100, 100}, {50, 50});
  box->transform().setLocalScale({2, 2, 1});
  // The point lies 50 canvas units to the right of the box's position, and the box's scale of 2
  // halves that to 25 local units.
  Vec2 local = Canvas::screenToLocal(box->transform(), canvas->canvasToScreen({150, 100}));
  EXPECT_NEAR(local.x, 25, 1e-3);
  EXPECT_NEAR(local.y, 0, 1e-3);
}

TEST_F(CanvasFixture, DrawOrderIsLayerThenOrderThenHierarchy) {
  auto nested = [&](GameObject* o, bool override, int order, const char* layer) {
    Canvas* c = o->addComponent<Canvas>();
    c->overrideSorting = override;
    c->sortingOrder = order;
    c->sortingLayer = layer;
  };
  GameObject* a1 = image("a1", {}, {10, 10});
  GameObject* a2 = image("a2", {}, {10, 10});
  nested(image("n", {}, {10, 10}, a1), true, 5, "Default");
  nested(image("m", {}, {10, 10}, a2), false, 99, "Drag");  // no override: stays in place
  GameObject* second = scene.createObject("SecondCanvas");
  second->addComponent<Canvas>();
  image("c", {}, {10, 10}, second);
  GameObject* low = scene.createObject("LowCanvas");
  // This canvas is a root, so its order of -1 counts even though it does not override sorting.
  nested(low, false, -1, "Default");
  GameObject* b = image("b", {}, {10, 10}, low);
  nested(image("d", {}, {10, 10}, b), true, -50, "Drag");
  image("hidden", {}, {10, 10})->setActive(false);

  std::vector<std::string> names;
  for (const DrawItem& item : DrawList::build(scene)) names.push_back(item.graphic->gameObject().name);
  // b comes first with order -1. a1, a2, m and c keep hierarchy order, m's own settings being
  // ignored. n follows with order 5, and d is last because the Drag layer outranks its order of
  // -50. The inactive image is left out.
  EXPECT_EQ(names, (std::vector<std::string>{"b", "a1", "a2", "m", "c", "n", "d"}));
}

TEST_F(CanvasFixture, ContentChecksNameTheBadSetting) {
  const std::pair<void (*)(Canvas&), const char*> cases[] = {
      {[](Canvas& c) { c.sortingLayer = "Top"; }, "sorting layer"},
      {[](Canvas& c) { c.matchWidthOrHeight = 2; }, "matchWidthOrHeight"},
      {[](Canvas& c) {
         c.referenceResolution = {0, 1080};
       },
       "referenceResolution"},
  };
  for (auto& [spoil, message] : cases) {
    Canvas c;
    // Each case starts from a fresh canvas that must pass first, so the message can only come from
    // the one setting spoiled next.
    EXPECT_EQ(c.check(), "");
    spoil(c);
    EXPECT_NE(c.check().find(message), std::string::npos) << message;
  }
}

TEST_F(CanvasFixture, TheScenesCanvasSetsTheScreenMappingOverOneBelowAPersistentRoot) {
  // Takes the fixture's canvas out of the running, leaving the persistent one and the scene's own
  // to compete.
  canvasObject->setActive(false);
  GameObject* kept = scene.createObject("Kept");
  kept->dontDestroyOnLoad();
  scene.createObject("Cover", kept)->addComponent<Canvas>();  // matches width and height half and half
  auto* own = scene.createObject("SceneCanvas")->addComponent<Canvas>();
  own->setMatchWidthOrHeight(1);
  Screen::setSize(1440, 1080);
  Canvas::layoutScreenCanvases();
  EXPECT_NEAR(Screen::scaleFactor(), own->scaleFactor(), 1e-5);
  // Matching height gives 1080 / 1080 = 1. The persistent canvas would give sqrt(0.75 * 1), about
  // 0.866, so this value shows which of the two was used.
  EXPECT_NEAR(Screen::scaleFactor(), 1.0f, 1e-5);
}
