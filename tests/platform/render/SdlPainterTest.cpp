#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/anim/ParticleEmitter.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Rope.h"
#include "tests/platform/render/Png.h"
#include "tests/platform/ui/UiFixture.h"

using namespace engine;

/// The off-screen painter at 480 x 270 (a quarter pixel per unit) over black.
class SdlPainterFixture : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    engine.attachRenderer(std::make_unique<Renderer>(scene, false, 480, 270));
    engine.renderer()->setClearColor({0, 0, 0, 1});
    shot =
        (std::filesystem::temp_directory_path() / ("rescue-painter-" + std::to_string(::getpid()) + ".png"))
            .string();
  }
  void TearDown() override {
    std::filesystem::remove(shot);
    UiFixture::TearDown();
  }
  /// How many pixels are drawn (not black), and how many of those differ from the one colour.
  std::pair<int, int> drawnPixels(Rgb colour) {
    EXPECT_TRUE(engine.renderer()->screenshot(shot));
    Png png(shot);
    int drawn = 0, other = 0;
    for (int y = 0; y < png.height(); ++y)
      for (int x = 0; x < png.width(); ++x) {
        Rgb c = png.at(x, y);
        if (c.r + c.g + c.b == 0) continue;
        ++drawn;
        if (std::abs(c.r - colour.r) > 2 || std::abs(c.g - colour.g) > 2 || std::abs(c.b - colour.b) > 2)
          ++other;
      }
    return {drawn, other};
  }
  std::string shot;
};

// A see-through particle covers each of its pixels once: no seams where the pieces of its
// shape meet, whatever the shape.
TEST_F(SdlPainterFixture, SeeThroughParticlesCoverEachPixelOnce) {
  for (ParticleShape shape :
       {ParticleShape::Circle, ParticleShape::Drop, ParticleShape::Star, ParticleShape::Square}) {
    GameObject* o = scene.createObject("Fx", canvasObject);
    auto* e = o->addComponent<ParticleEmitter>();
    e->shape = shape;
    e->rate = 0, e->burstCount = 1, e->speed = 0, e->gravity = 0, e->lifetime = 10;
    e->size = e->endSize = 500;
    e->colors = {{1, 0, 0, 1}};
    e->endColor = {1, 1, 1, 1};
    e->color = {1, 1, 1, 0.5f};
    e->play();
    engine.frame(1.0f / 60);
    ASSERT_EQ(e->particleCount(), 1);
    auto [drawn, other] = drawnPixels({128, 0, 0});
    EXPECT_GT(drawn, 400) << "shape " << static_cast<int>(shape);
    EXPECT_EQ(other, 0) << "shape " << static_cast<int>(shape) << ": pixels blended twice or left out";
    o->destroy();
    engine.frame(1.0f / 60);
  }
}

// A see-through hose is one band: its joints are not blended twice.
TEST_F(SdlPainterFixture, SeeThroughHoseCoversEachPixelOnce) {
  GameObject* reel = scene.createObject("Reel", canvasObject);
  reel->transform().setAnchoredPosition({-700, 100});
  GameObject* nozzle = scene.createObject("Nozzle", canvasObject);
  nozzle->transform().setAnchoredPosition({700, -150});
  reel->addComponent<CanvasGroup>()->alpha = 0.5f;
  Rope* rope = reel->addComponent<Rope>();
  rope->target = nozzle;
  rope->width = 80, rope->outlineWidth = 0, rope->outlineColor = {0, 0, 0, 0};
  rope->color = {1, 0, 0, 1};
  rope->sag = 200, rope->length = 1600;
  engine.frame(1.0f / 60);
  auto [drawn, other] = drawnPixels({128, 0, 0});
  EXPECT_GT(drawn, 1400 * 80 / 16 * 3 / 4);
  EXPECT_EQ(other, 0) << "pixels blended twice";
}
