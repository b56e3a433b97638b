/*
 * Draws small scenes into image files and compares chosen pixels, or the number of graphics drawn,
 * with what the layout predicts. The fixture's offscreen renderer is 192 x 108 pixels for a canvas
 * of 1920 x 1080 units, so one pixel is ten units and canvas y runs against pixel y. Sprites are
 * SVG files that writeContent() puts in a temporary folder, which the tests remove when done.
 * Later tests drive SpriteCache directly, open a real window, or build full-size engines where the
 * small renderer would not show the behaviour.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/canvas/CanvasGroup.h"
#include "platform/engine/Engine.h"
#include "platform/input/PointerInput.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/Window.h"
#include "platform/ui/Text.h"
#include "tests/platform/render/Png.h"
#include "tests/platform/ui/UiFixture.h"

using namespace engine;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Declared with C linkage to match the names in the sanitizer's runtime, and only under this
// macro, because a build without it has no such functions to link to.
extern "C" void __lsan_disable();
extern "C" void __lsan_enable();
#endif

/// Leaves the allocations made during its life out of the leak report.
class LeakCheckPause {
 public:
  LeakCheckPause() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
  }
  ~LeakCheckPause() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
  }
  // Disable and enable must pair up; destroying a copy would enable the leak check a second time
  // for one disable.
  LeakCheckPause(const LeakCheckPause&) = delete;
  LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

// Returns the folder it filled; the caller removes it. The path is the same on each call within a
// process, so a test must be done with it before another removes it.
std::string writeContent() {
  auto dir = std::filesystem::temp_directory_path() / ("rescue-render-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "sprites");
  // Twice as wide as high, which the aspect-ratio checks on SpriteCache rely on. The stream is a
  // temporary, so the file is flushed and closed at the end of the statement.
  std::ofstream(dir / "sprites" / "green.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 50">)"
      << R"(<rect width="100" height="50" fill="#00ff00"/></svg>)";
  // Opaque only inside a transparent border of a tenth of each side.
  std::ofstream(dir / "sprites" / "framed.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)"
      << R"(<rect x="10" y="10" width="80" height="80" fill="#0000ff"/><circle cx="50" cy="50" r="5" fill="#fff"/></svg>)";
  // Different colours left and right, so mirroring and turning show up in single pixels.
  std::ofstream(dir / "sprites" / "halves.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)"
      << R"(<rect width="50" height="100" fill="#ff0000"/><rect x="50" width="50" height="100" fill="#0000ff"/></svg>)";
  return dir.string();
}

}  // namespace

class RendererFixture : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    content = writeContent();
    engine.attachRenderer(std::make_unique<Renderer>(scene, false, 192, 108));  // 0.1 pixel per unit
    engine.renderer()->setContentDir(content);
    // Black, so a probe that reads 0 in all channels means nothing was drawn there.
    engine.renderer()->setClearColor({0, 0, 0, 1});
  }
  void TearDown() override {
    std::filesystem::remove_all(content);
    UiFixture::TearDown();
  }
  // The colour tints a sprite by multiplying it, so white shows the sprite's own colours; without
  // a sprite it is the fill colour.
  GameObject* coloured(const char* name, Vec2 centre, Vec2 size, Color c, GameObject* parent = nullptr) {
    GameObject* o = image(name, centre, size, parent);
    o->getComponent<Image>()->color = c;
    return o;
  }
  std::string content;
};

TEST_F(RendererFixture, ScreenshotShowsTheSceneInCanvasOrder) {
  ASSERT_TRUE(engine.renderer()->ok());
  // Left: red, under a yellow square that draws above it on the Drag layer although it comes first.
  GameObject* yellow = coloured("yellow", {-480, 270}, {400, 400}, {1, 1, 0, 1});
  Canvas* front = yellow->addComponent<Canvas>();
  front->overrideSorting = true;
  front->sortingLayer = "Drag";
  coloured("red", {-480, 0}, {960, 1080}, {1, 0, 0, 1});
  // Right: a blue half at half alpha through a canvas group, a sprite and a radial quarter.
  GameObject* blue = coloured("blue", {480, 270}, {960, 540}, {0, 0, 1, 1});
  // Half of 255 over the black clear colour gives the 128 that the blue probe expects.
  blue->addComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* sprite = coloured("sprite", {300, -270}, {200, 100}, {1, 1, 1, 1});
  sprite->getComponent<Image>()->sprite = {"green"};
  GameObject* dial = coloured("dial", {720, -270}, {400, 400}, {1, 1, 1, 1});
  dial->getComponent<Image>()->fillMethod = Image::FillMethod::Radial360;
  dial->getComponent<Image>()->setFillAmount(0.25f);  // from the bottom, clockwise: the lower-left quarter
  GameObject* mirrored = coloured("mirrored", {-700, -400}, {200, 200}, {1, 1, 1, 1});
  mirrored->getComponent<Image>()->sprite = {"halves"};
  // A negative x scale mirrors the picture about its centre, putting blue on the left.
  mirrored->transform().setLocalScale({-1, 1, 1});
  // Turned a quarter to the left: the red half comes to the bottom; mirrored too: to the top.
  GameObject* turned = coloured("turned", {-200, -400}, {200, 200}, {1, 1, 1, 1});
  turned->getComponent<Image>()->sprite = {"halves"};
  turned->transform().setLocalEulerAngles({0, 0, 90});
  GameObject* turnedMirror = coloured("turnedMirror", {0, -400}, {200, 200}, {1, 1, 1, 1});
  turnedMirror->getComponent<Image>()->sprite = {"halves"};
  turnedMirror->transform().setLocalEulerAngles({0, 0, 90});
  // The scale acts before the turn: mirroring moves red to the right, then a quarter turn to the
  // left carries the right side to the top.
  turnedMirror->transform().setLocalScale({-1, 1, 1});

  // Nothing here makes the shots folder, so this also checks that screenshot() creates missing
  // folders.
  std::string path = content + "/shots/scene.png";
  ASSERT_TRUE(engine.renderer()->screenshot(path));
  Png png(path);
  ASSERT_TRUE(png.ok());
  EXPECT_EQ(png.width(), 192);
  EXPECT_EQ(png.height(), 108);
  // For example, the dial at canvas (720, -270) has its centre at pixel (168, 81). The probe at
  // (164, 85) is left of it and below, in the filled quarter, and (172, 77) is in the opposite,
  // empty one.
  struct Probe {
    int x, y;
    Rgb expected;
    const char* what;
  };
  // Canvas (x, y) is pixel (96 + x / 10, 54 - y / 10).
  const Probe probes[] = {
      {48, 27, {255, 255, 0}, "yellow above red"},
      {60, 70, {255, 0, 0}, "red"},
      {144, 27, {0, 0, 128}, "half-transparent blue over black"},
      {126, 81, {0, 255, 0}, "sprite"},
      {164, 85, {255, 255, 255}, "filled quarter of the dial"},
      {172, 77, {0, 0, 0}, "unfilled part of the dial"},
      {21, 94, {0, 0, 255}, "mirrored sprite: its right half on the left"},
      {31, 94, {255, 0, 0}, "mirrored sprite: its left half on the right"},
      {76, 98, {255, 0, 0}, "turned sprite: its left half at the bottom"},
      {76, 90, {0, 0, 255}, "turned sprite: its right half at the top"},
      {96, 90, {255, 0, 0}, "turned mirrored sprite: its left half at the top"},
      {96, 98, {0, 0, 255}, "turned mirrored sprite: its right half at the bottom"},
  };
  for (const Probe& p : probes) {
    Rgb c = png.at(p.x, p.y);
    // Allows 2 steps of 255 for rounding when colours are blended or scaled.
    EXPECT_NEAR(c.r, p.expected.r, 2) << p.what;
    EXPECT_NEAR(c.g, p.expected.g, 2) << p.what;
    EXPECT_NEAR(c.b, p.expected.b, 2) << p.what;
  }
}

TEST_F(RendererFixture, ATurnAboutYDrawsAsACardTurningEdgeOn) {
  // A 200-unit card of a red left half and a blue right half, turned about y: squashed to
  // cos(y) of its width, mirrored past 90 degrees, gone edge-on at 90.
  struct Case {
    float y;
    Rgb at25, at75, at125;  // colours 25, 75 and 125 units left of the centre
  };
  const Rgb red{255, 0, 0}, blue{0, 0, 255}, black{0, 0, 0};
  // The half width is 100 units times |cos y|. At 60 degrees that is 50, so 25 units out shows the
  // card and 75 does not; at 120 the cosine is negative, so the same narrow card appears with its
  // colours swapped. 125 units out is beyond the card at any angle.
  const Case cases[] = {
      {0, red, red, black},      {60, red, black, black},  {120, blue, black, black},
      {90, black, black, black}, {300, red, black, black}, {180, blue, blue, black},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    GameObject* card = coloured("card", {0, 0}, {200, 200}, {1, 1, 1, 1});
    card->getComponent<Image>()->sprite = {"halves"};
    card->transform().setLocalEulerAngles({0, c.y, 0});
    std::string path = content + "/card.png";
    ASSERT_TRUE(engine.renderer()->screenshot(path));
    Png png(path);
    ASSERT_TRUE(png.ok());
    // Canvas (x, 0) is pixel (96 + x / 10, 54); the right side mirrors the left.
    const std::pair<int, Rgb> left[] = {{-25, c.at25}, {-75, c.at75}, {-125, c.at125}};
    for (auto [x, want] : left) {
      // The card's halves differ in colour, so the mirrored pixel has the other colour, and where
      // the left shows nothing the right must show nothing too.
      Rgb mirror = want.r ? blue : want.b ? red : black;
      // Pixel 96 starts at the centre line, so the left pixel needs the extra -1 to be an equal
      // distance away: for x = -25 the division gives -2, and pixels 93 and 98 both lie between 20
      // and 30 units from the centre.
      for (auto [px, expected] : {std::pair{96 + x / 10 - 1, want}, std::pair{96 - x / 10, mirror}}) {
        Rgb got = png.at(px, 54);
        EXPECT_NEAR(got.r, expected.r, 2) << "pixel " << px;
        EXPECT_NEAR(got.b, expected.b, 2) << "pixel " << px;
      }
    }
    card->destroy();
    // No time passes in this frame; it runs so that the destroyed card does not show behind the
    // next one.
    engine.frame(0);
  }
}

TEST_F(RendererFixture, PicturesFarLargerThanTheScreenDrawTheirVisiblePart) {
  // A picture of 20 million units (two million pixels) square, red left half and blue right half,
  // centred on the screen so that the halves meet in the middle, or far off the screen.
  struct Case {
    const char* what;
    float turn, scaleX, centreX;
    Rgb behind, ahead;  // 500 units from the screen's centre against and along the picture's x axis
  };
  const Rgb red{255, 0, 0}, blue{0, 0, 255}, black{0, 0, 0};
  // Behind and ahead are taken along the turned axis but without the mirroring, which is why a
  // negative x scale swaps the two colours. In the last case the centre is 40 million units away
  // and the corners reach about 14 million, so the screen stays empty.
  const Case cases[] = {
      {"upright", 0, 1, 0, red, blue},
      {"mirrored", 0, -1, 0, blue, red},
      {"a quarter turn", 90, 1, 0, red, blue},
      {"turned 30 degrees", 30, 1, 0, red, blue},
      {"turned and mirrored", 30, -1, 0, blue, red},
      {"turned, off the screen", 30, 1, 4e7f, black, black},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* huge = coloured("huge", {c.centreX, 0}, {2e7f, 2e7f}, {1, 1, 1, 1});
    huge->getComponent<Image>()->sprite = {"halves"};
    huge->transform().setLocalEulerAngles({0, 0, c.turn});
    huge->transform().setLocalScale({c.scaleX, 1, 1});
    std::string path = content + "/huge.png";
    ASSERT_TRUE(engine.renderer()->screenshot(path));
    Png png(path);
    ASSERT_TRUE(png.ok());
    // Canvas (x, y) is pixel (96 + x / 10, 54 - y / 10).
    Vec2 axis = Vec2{std::cos(c.turn * kDegToRad), std::sin(c.turn * kDegToRad)} * 50;
    for (auto [side, want] : {std::pair{-1.0f, c.behind}, std::pair{1.0f, c.ahead}}) {
      // Pixel y grows downwards, hence the minus. At 30 degrees the axis is about (43.3, 25), so
      // the pixel ahead is (139, 29) and the one behind is (53, 79).
      int x = static_cast<int>(std::lround(96 + side * axis.x)),
          y = static_cast<int>(std::lround(54 - side * axis.y));
      Rgb got = png.at(x, y);
      EXPECT_NEAR(got.r, want.r, 2) << "pixel " << x << "," << y;
      EXPECT_NEAR(got.b, want.b, 2) << "pixel " << x << "," << y;
    }
    huge->destroy();
    engine.frame(0);
  }
}

// A picture wholly under an opaque one drawn above it, or wholly off the screen, is not drawn; one that
// could show anywhere is. The screen is 1920 x 1080 units, the cover 1000 x 800 at the centre.
TEST_F(RendererFixture, PicturesCoveredByAnOpaqueOneOrOffTheScreenAreNotDrawn) {
  // The defaults describe a cover that hides what is below it, so a case spells out only what
  // differs from that.
  struct Case {
    const char* what;
    Vec2 below, belowSize;
    bool belowShown = false;
    Vec2 coverAt{0, 0};
    const char* coverSprite = "halves";
    float coverAlpha = 1, groupAlpha = 1, coverTurn = 0, coverScaleX = 1;
  };
  // The framed sprite is opaque in its inner 800 x 640 units of 1000 x 800: that hides a picture
  // of 600 x 400 but not one of 960 x 760. Turned and mirrored covers are expected not to count
  // even where they would hide the 200 x 200 picture; this costs an extra draw but cannot leave a
  // hole. "Partly out" spans x from 100 to 700 while the cover ends at 500.
  const Case cases[] = {
      {"under an opaque picture", {0, 0}, {600, 400}},
      {"under a plain opaque colour", {0, 0}, {600, 400}, false, {0, 0}, ""},
      {"under the opaque inside of a framed picture", {0, 0}, {600, 400}, false, {0, 0}, "framed"},
      {"off the screen", {3000, 0}, {600, 400}},
      {"under a picture partly off the screen", {-700, 0}, {400, 400}, false, {-800, 0}},
      {"partly off the screen, the rest covered", {-900, 0}, {400, 400}, false, {-800, 0}},
      {"under a see-through picture", {0, 0}, {600, 400}, true, {0, 0}, "halves", 0.5f},
      {"under a picture in a see-through group", {0, 0}, {600, 400}, true, {0, 0}, "halves", 1, 0.5f},
      {"under a turned picture", {0, 0}, {200, 200}, true, {0, 0}, "halves", 1, 1, 10},
      {"under a mirrored picture", {0, 0}, {200, 200}, true, {0, 0}, "halves", 1, 1, 0, -1},
      {"partly out from under the cover", {400, 0}, {600, 400}, true},
      {"under the see-through frame of a picture", {0, 0}, {960, 760}, true, {0, 0}, "framed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Created before the cover, so it draws beneath it.
    GameObject* below = coloured("below", c.below, c.belowSize, {1, 0, 0, 1});
    GameObject* cover = coloured("cover", c.coverAt, {1000, 800}, {1, 1, 1, c.coverAlpha});
    cover->getComponent<Image>()->sprite = {c.coverSprite};
    cover->transform().setLocalEulerAngles({0, 0, c.coverTurn});
    cover->transform().setLocalScale({c.coverScaleX, 1, 1});
    if (c.groupAlpha < 1) cover->addComponent<CanvasGroup>()->alpha = c.groupAlpha;
    ASSERT_TRUE(engine.renderer()->screenshot(content + "/covered.png"));
    // The cover itself is drawn in all the cases, so 1 means that the lower picture was skipped.
    EXPECT_EQ(engine.renderer()->graphicsDrawn(), c.belowShown ? 2u : 1u);
    below->destroy();
    cover->destroy();
    engine.frame(0);
  }
}

// The same screen whether what cannot be seen is drawn or not: a full-screen picture over a plain
// sky, with a picture on top of it.
TEST_F(RendererFixture, SkippingCoveredPicturesLeavesTheFrameAsItWas) {
  coloured("sky", {0, 0}, {1920, 1080}, {0.5f, 0.8f, 1, 1});
  GameObject* back = coloured("back", {0, 0}, {1920, 1080}, {1, 1, 1, 1});
  // The sprite is opaque over its whole area and fills the screen, which is what lets the renderer
  // leave out the sky.
  back->getComponent<Image>()->sprite = {"halves"};
  GameObject* top = coloured("top", {200, 100}, {400, 400}, {1, 1, 1, 1});
  top->getComponent<Image>()->sprite = {"framed"};
  ASSERT_TRUE(engine.renderer()->screenshot(content + "/skipped.png"));
  EXPECT_EQ(engine.renderer()->graphicsDrawn(), 2u) << "the sky is hidden";
  Png skipped(content + "/skipped.png");
  // Anything under full alpha no longer counts as a cover, which forces the sky to be drawn. The
  // sky adds at most 0.001 x 255, about a quarter of a step, so a tolerance of 1 is enough.
  back->getComponent<Image>()->color.a = 0.999f;  // drawn blended over the sky: the same pixels
  ASSERT_TRUE(engine.renderer()->screenshot(content + "/drawn.png"));
  EXPECT_EQ(engine.renderer()->graphicsDrawn(), 3u);
  Png drawn(content + "/drawn.png");
  ASSERT_TRUE(skipped.ok() && drawn.ok());
  // Every third pixel each way gives 64 x 36 samples, and the first mismatch ends the test.
  for (int y = 0; y < 108; y += 3)
    for (int x = 0; x < 192; x += 3) {
      Rgb a = skipped.at(x, y), b = drawn.at(x, y);
      ASSERT_NEAR(a.r, b.r, 1) << x << "," << y;
      ASSERT_NEAR(a.b, b.b, 1) << x << "," << y;
    }
}

TEST_F(RendererFixture, TextLabelsDrawInTheirRectangle) {
  // White paper is needed because the clear colour is black and would count as dark pixels outside
  // the label.
  coloured("paper", {0, 0}, {1920, 1080}, {1, 1, 1, 1});
  GameObject* label = scene.createObject("label", canvasObject);
  label->transform().sizeDelta = {800, 400};
  Text* text = label->addComponent<Text>();
  text->text = "HI";
  text->fontSize = 300;
  text->color = {0, 0, 0, 1};
  std::string path = content + "/text.png";
  ASSERT_TRUE(engine.renderer()->screenshot(path));
  Png png(path);
  ASSERT_TRUE(png.ok());
  int inside = 0, outside = 0;
  for (int y = 0; y < png.height(); ++y)
    for (int x = 0; x < png.width(); ++x) {
      bool dark = png.at(x, y).r < 128;
      // The label's 800 x 400 units are 80 x 40 pixels around (96, 54), so x runs from 56 to 135
      // and y from 34 to 73.
      bool inRect = x >= 56 && x < 136 && y >= 34 && y < 74;
      (inRect ? inside : outside) += dark;
    }
  // A loose lower bound, because the exact number of dark pixels depends on the font.
  EXPECT_GT(inside, 40) << "the letters";
  EXPECT_EQ(outside, 0);
}

TEST_F(RendererFixture, ConversionsFollowTheScreenSize) {
  EXPECT_EQ(Screen::width(), 192);
  // The canvas's top-left corner maps to pixel (0, 0), and its y axis points up while the screen's
  // points down.
  Vec2 p = engine.renderer()->worldToScreen({-960, 540});
  EXPECT_NEAR(p.x, 0, 1e-3);
  EXPECT_NEAR(p.y, 0, 1e-3);
  Vec2 w = engine.renderer()->screenToWorld({192, 108});
  EXPECT_NEAR(w.x, 960, 1e-3);
  EXPECT_NEAR(w.y, -540, 1e-3);
}

TEST(SpriteCache, RasterSizesComeInStepsAndAreReused) {
  // Widths round up in steps, so 100 and 105 share a raster 112 wide. The step is wider for large
  // sizes: 1000 goes to 1024, not to the next multiple of 16, which is 1008. The result stays
  // between 16 and 4096.
  const std::pair<float, int> widths[] = {{1, 16},    {100, 112},   {105, 112},
                                          {113, 128}, {1000, 1024}, {9000, 4096}};
  for (auto [wanted, raster] : widths) EXPECT_EQ(SpriteCache::rasterWidth(wanted), raster) << wanted;
  // With exact sizes the width only rounds up to a whole pixel, so 100.4 becomes 101.
  EXPECT_EQ(SpriteCache::rasterWidth(100.4f, true), 101);
  EXPECT_EQ(SpriteCache::rasterWidth(1920.0f, true), 1920);

  std::string content = writeContent();
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  // A software renderer on a small surface is enough to create textures and needs no display.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  {
    Log::setQuiet(true);
    // The inner scope ends the cache while the renderer still exists; textures belong to their
    // renderer and go with it.
    SpriteCache cache(renderer);
    cache.setContentDir(content);
    EXPECT_EQ(cache.naturalSize("green").x / cache.naturalSize("green").y, 2.0f);
    SDL_Texture* a = cache.texture("green", {100, 50});
    EXPECT_NE(a, nullptr);
    EXPECT_EQ(cache.texture("green", {104, 52}), a) << "a slightly larger size reuses the raster";
    // At 2:1 a height of 100 needs a width of 200, which is past the 112 raster made for the first
    // request.
    EXPECT_NE(cache.texture("green", {100, 100}), a) << "taller than the aspect needs a wider raster";
    // A sprite that cannot be found gives null rather than a placeholder, so callers have to cope
    // with that.
    EXPECT_EQ(cache.texture("missing", {10, 10}), nullptr);
    int w = 0, h = 0;
    // The width decides here: 300 rounds up to 320, and the sprite's 2:1 shape makes the height
    // 160 whatever height was asked for.
    SDL_QueryTexture(cache.texture("green", {300, 10}), nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 160);
    for (int i = 0; i < 200; ++i) cache.endFrame();
    EXPECT_EQ(cache.textureCount(), 0u) << "unused rasters are dropped";
    cache.setExactSizes(true);
    // 300 different widths are asked for without an endFrame() between them, so the limit of four
    // holds within a single frame and does not wait for unused rasters to age.
    for (int w = 100; w < 400; ++w) cache.texture("green", {float(w), 1});
    EXPECT_EQ(cache.textureCount(), 4u) << "a sprite resized every frame keeps its latest rasters only";
    Log::setQuiet(false);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  std::filesystem::remove_all(content);
}

// The windowed path on the video driver SDL finds (x11 under xvfb-run, else its offscreen driver).
TEST(WindowedRenderer, DrawsReadsBackAndPumpsPointerEvents) {
  // Video drivers and their GL libraries keep allocations for the process's life.
  LeakCheckPause pause;
  // A machine without a usable video driver skips this test instead of failing it.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
  Time::reset();
  Engine engine;
  engine.attachRenderer(std::make_unique<Renderer>(engine.scene(), true, 320, 180));
  Renderer* renderer = engine.renderer();
  ASSERT_TRUE(renderer->ok());
  ASSERT_NE(renderer->window(), nullptr);
  GameObject* canvas = engine.scene().createObject("Canvas");
  canvas->addComponent<Canvas>();
  GameObject* red = engine.scene().createObject("red", canvas);
  red->transform().sizeDelta = {1920, 1080};
  red->addComponent<Image>()->color = {1, 0, 0, 1};
  engine.frame(1.0f / 60);
  // Compared with the size the renderer reports, not with the 320 asked for; the centre pixel
  // below is likewise taken from the size of the image.
  EXPECT_EQ(Screen::width(), renderer->width());

  std::string path = std::filesystem::temp_directory_path() / "rescue-window-shot.png";
  ASSERT_TRUE(renderer->screenshot(path));
  Png png(path);
  ASSERT_TRUE(png.ok());
  Rgb c = png.at(png.width() / 2, png.height() / 2);
  EXPECT_EQ(c.r, 255);
  EXPECT_EQ(c.g, 0);
  std::filesystem::remove(path);

  bool quit = false;
  // The lambda refers to a local variable, so the window must not outlive this function; detaching
  // the renderer at the end sees to that.
  renderer->window()->onQuit = [&] { quit = true; };
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 40;
  e.button.y = 30;
  // SDL copies the event into its queue, so the local one need not live on. pumpEvents() then has
  // to turn the left mouse button into finger 0.
  SDL_PushEvent(&e);
  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  renderer->window()->pumpEvents(engine.input());
  EXPECT_TRUE(engine.input().isDown(0));
  EXPECT_TRUE(quit);
  // The renderer and its window go before the video subsystem closes; the engine itself lives
  // until the end of the function and would otherwise release them too late.
  engine.attachRenderer(nullptr);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Large textured triangles overflow SDL's software rasteriser unless drawn in pieces.
TEST(OffscreenRenderer, FullScreenSpritesDrawAtFullSize) {
  Time::reset();
  Log::setQuiet(true);
  std::string content = writeContent();
  {
    // The inner scope ends the engine and its renderer before the content folder is removed.
    Engine engine;
    // At this size one pixel is one canvas unit, and the sprites are large enough to need drawing
    // in pieces.
    engine.attachRenderer(std::make_unique<Renderer>(engine.scene(), false, 1920, 1080));
    engine.renderer()->setContentDir(content);
    GameObject* canvas = engine.scene().createObject("Canvas");
    canvas->addComponent<Canvas>();
    GameObject* bg = engine.scene().createObject("bg", canvas);
    bg->transform().sizeDelta = {1920, 1080};
    bg->addComponent<Image>()->sprite = {"green"};
    GameObject* tilted = engine.scene().createObject("tilted", canvas);
    tilted->transform().sizeDelta = {1600, 800};
    tilted->transform().setLocalEulerAngles({0, 0, 20});
    Image* half = tilted->addComponent<Image>();
    half->sprite = {"green"};
    half->color = {1, 0, 0, 1};
    half->fillMethod = Image::FillMethod::Radial360;
    // The fill runs clockwise from the bottom, so half of it is the left side. The probes sit 200
    // pixels left and right of the centre, on either side of that edge.
    half->setFillAmount(0.5f);
    std::string path = content + "/big.png";
    ASSERT_TRUE(engine.renderer()->screenshot(path));
    Png png(path);
    ASSERT_TRUE(png.ok());
    const std::pair<Vec2, Rgb> probes[] = {
        {{5, 5}, {0, 255, 0}},       // the background sprite
        {{760, 540}, {0, 0, 0}},     // the filled half: green tinted red leaves black
        {{1160, 540}, {0, 255, 0}},  // the unfilled half shows the background
    };
    for (auto [at, want] : probes) {
      Rgb c = png.at(int(at.x), int(at.y));
      EXPECT_EQ(c.r, want.r) << at.x;
      EXPECT_EQ(c.g, want.g) << at.x;
      EXPECT_EQ(c.b, want.b) << at.x;
    }
  }
  std::filesystem::remove_all(content);
  Log::setQuiet(false);
}

// A frame starts without filling the screen when an opaque picture covers it all; a frame whose first
// picture falls short anywhere, or can be seen through, shows the clear colour there, never the frame before.
TEST(OffscreenRenderer, TheClearColourShowsWhereTheFirstPictureDoesNotCover) {
  Time::reset();
  Log::setQuiet(true);
  std::string content = writeContent();
  struct Case {
    const char* what;
    Vec2 offset;
    float turn, alpha;
    bool edgeUnderPicture;  // the corner pixel probed
    bool plain = false;     // a plain colour instead of the sprite
  };
  // Moving the picture one pixel right uncovers column 0, and turning it by 3 degrees uncovers the
  // corners; both must show black there. The half-pixel shift still counts as covering the screen.
  const Case cases[] = {
      {"covers the screen", {0, 0}, 0, 1, true},
      {"a pixel short of the left edge", {1, 0}, 0, 1, false},
      {"half a pixel down, which whole pixels round away", {0, -0.5f}, 0, 1, true},
      {"turned a little", {0, 0}, 3, 1, false},
      {"see-through", {0, 0}, 0, 0.5f, true},
      {"a plain colour over the screen", {0, 0}, 0, 1, true, true},
      {"a plain colour a pixel short", {1, 0}, 0, 1, false, true},
      {"a see-through plain colour", {0, 0}, 0, 0.5f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine for each case, so the only earlier frame that could show through is the bright
    // one drawn just below.
    Engine engine;
    engine.attachRenderer(std::make_unique<Renderer>(engine.scene(), false, 1920, 1080));
    engine.renderer()->setContentDir(content);
    engine.renderer()->setClearColor({0, 0, 0, 1});
    GameObject* canvas = engine.scene().createObject("Canvas");
    canvas->addComponent<Canvas>();
    GameObject* bg = engine.scene().createObject("bg", canvas);
    bg->transform().sizeDelta = {1920, 1080};
    Image* image = bg->addComponent<Image>();
    image->sprite = {"green"};
    image->color = {1, 1, 1, 1};  // the frame before: bright green everywhere
    std::string path = content + "/clear.png";
    ASSERT_TRUE(engine.renderer()->screenshot(path));
    image->color = {1, 0.6f, 1, c.alpha};  // this frame: a darker green
    // Without the sprite, the colour's full red and blue are drawn as well, so only the green
    // channel is compared.
    if (c.plain) image->sprite = {};
    bg->transform().setAnchoredPosition(c.offset);
    bg->transform().setLocalEulerAngles({0, 0, c.turn});
    // This second shot is the one under test; it overwrites the file of the first, which was taken
    // only to leave bright green behind.
    ASSERT_TRUE(engine.renderer()->screenshot(path));
    Png png(path);
    ASSERT_TRUE(png.ok());
    // Looks at column 0 when the picture is shifted right, since that is the side left bare, and
    // otherwise at the top-right corner.
    Rgb edge = png.at(c.offset.x > 0 ? 0 : 1919, 0), centre = png.at(960, 540);
    // 0.6 of 255 is 153, and at half alpha over black 76.5 remains, which the tolerance of 1
    // allows to round either way. A bare edge has to be 0.
    EXPECT_NEAR(edge.g, c.edgeUnderPicture ? 153 * c.alpha : 0, 1) << "255: the frame before shows through";
    EXPECT_NEAR(centre.g, 153 * c.alpha, 1);
  }
  std::filesystem::remove_all(content);
  Log::setQuiet(false);
}
