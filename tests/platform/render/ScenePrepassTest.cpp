/*
 * Checks which sprites and labels a scene asks to have made ready, and at what pixel size. The
 * fixture writes two small SVG files and a software renderer for the sprite cache, the tests build
 * a scene, and ScenePrepass::collect turns it into requests that are compared entry by entry.
 * Sizes depend on the screen size and on layout, so both are settled before collecting.
 */
#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/render/ScenePrepass.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

using namespace engine;

class ScenePrepassTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    dir = std::filesystem::temp_directory_path() / ("rescue-prepass-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sprites");
    // The first letter picks the viewBox: "wide" gets 200 x 100, a 2:1 picture, and "square" gets
    // 100 x 100.
    for (const char* name : {"wide", "square"})
      std::ofstream(dir / "sprites" / (std::string(name) + ".svg"))
          << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 )" << (name[0] == 'w' ? 200 : 100)
          << R"( 100"><rect width="200" height="100" fill="#123456"/></svg>)";
    target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(target);
    sprites = std::make_unique<SpriteCache>(renderer);
    sprites->setContentDir(dir.string());
  }
  void TearDown() override {
    // The cache goes first, while the renderer its textures belong to still exists, and the
    // surface goes last because the renderer draws into it.
    sprites.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    std::filesystem::remove_all(dir);
    UiFixture::TearDown();
  }
  void show(GameObject* o, const char* sprite, bool keepAspect = false) {
    o->getComponent<Image>()->sprite = {sprite};
    o->getComponent<Image>()->preserveAspect = keepAspect;
  }
  std::filesystem::path dir;
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SpriteCache> sprites;
};

TEST_F(ScenePrepassTest, HiddenImagesAreFoundAtTheirDrawnPixelSize) {
  Screen::setSize(960, 540);  // half a pixel per canvas unit
  Canvas::layoutScreenCanvases();
  GameObject* popup = image("Popup", {0, 0}, {800, 400});
  show(popup, "wide");
  // Its box of 400 x 100 units is 200 x 50 pixels here, and keeping the square aspect shrinks that
  // to 50 x 50.
  GameObject* icon = image("Icon", {0, 0}, {400, 100}, popup);
  show(icon, "square", true);  // drawn at its aspect: 100 x 100 of its 400 x 100
  show(image("Plain", {0, 0}, {50, 50}), "square");
  GameObject* label = scene.createObject("Label", popup);
  label->transform().sizeDelta = {400, 100};
  label->addComponent<Text>()->text = "Sound";
  // Only the popup is switched off, yet its icon and label must count as hidden through their
  // parent.
  popup->setActive(false);

  // The order is checked too: popup, then its child, then the image outside it.
  std::vector<SpriteCache::Request> wanted = ScenePrepass::collect(scene, *sprites).sprites;
  ASSERT_EQ(wanted.size(), 3u);
  EXPECT_EQ(wanted[0].name, "wide");
  EXPECT_FLOAT_EQ(wanted[0].pixelSize.x, 400);
  EXPECT_FLOAT_EQ(wanted[0].pixelSize.y, 200);
  EXPECT_EQ(wanted[1].name, "square");
  EXPECT_FLOAT_EQ(wanted[1].pixelSize.x, 50);
  EXPECT_FLOAT_EQ(wanted[1].pixelSize.y, 50);
  EXPECT_TRUE(wanted[0].hidden && wanted[1].hidden) << "the popup and its icon";
  EXPECT_FALSE(wanted[2].hidden) << "shown in the first frame";

  std::vector<ScenePrepass::Label> labels = ScenePrepass::collect(scene, *sprites).labels;
  ASSERT_EQ(labels.size(), 1u) << "hidden labels are prepared too";
  EXPECT_EQ(labels[0].run.text, "Sound");
  EXPECT_TRUE(labels[0].hidden);
  EXPECT_FLOAT_EQ(labels[0].pixelsPerUnit, 0.5f);
}

TEST_F(ScenePrepassTest, ADetachedSceneIsLaidOutForTheScreenItWillShowOn) {
  Screen::setSize(1440, 1080);  // 4:3: the canvas is 1440 x 1080 units at one pixel a unit
  Scene detached;
  detached.suspendHooks();  // built as the loader builds the next scene, nothing woken
  GameObject* root = detached.createObject("Canvas");
  Canvas* canvas = root->addComponent<Canvas>();
  canvas->matchWidthOrHeight = 1;
  GameObject* sky = detached.createObject("Sky", root);
  // Anchors at opposite corners with no size of its own stretch the sky over the whole canvas, so
  // its pixel size is the screen's 1440 x 1080.
  sky->transform().anchorMin = {0, 0};
  sky->transform().anchorMax = {1, 1};
  sky->transform().sizeDelta = {0, 0};
  sky->addComponent<Image>()->sprite = {"wide"};
  detached.resumeHooks();

  // Layout has to come before collect, which would otherwise have no screen-based size to report
  // for this scene.
  ScenePrepass::layOut(detached);
  std::vector<SpriteCache::Request> wanted = ScenePrepass::collect(detached, *sprites).sprites;
  ASSERT_EQ(wanted.size(), 1u);
  EXPECT_FLOAT_EQ(wanted[0].pixelSize.x, 1440);
  EXPECT_FLOAT_EQ(wanted[0].pixelSize.y, 1080);
}
