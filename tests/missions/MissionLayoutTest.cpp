#include <unistd.h>

#include "frame/ObjectMovement.h"
#include "missions/Level7Code.h"
#include "missions/Level8Code.h"
#include "platform/canvas/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Selectable.h"
#include "tests/ads/SmallBanners.h"
#include "tests/frame/FrameScenes.h"
#include "tests/frame/ScreenBox.h"
#include "tests/platform/render/Png.h"

using engine::GameObject;

namespace {

constexpr int kWidths[] = {1440, 1920, 2340};  // 4:3, 16:9 and 19.5:9 at 1080 pixels high

std::string shape(int width) { return std::to_string(width) + " x 1080"; }

}  // namespace

/// The mission scenes as the child sees them on every screen shape: what the scene is about stays
/// whole on the screen, and no control hides a fire that still burns or lies under a small banner.
class MissionLayout : public FrameScenes {
 protected:
  void SetUp() override {
    FrameScenes::SetUp();
    openContent(std::string(RESCUE_SOURCE_DIR) + "/content");
    m_banners = showSmallBanners(content());
  }
  void TearDown() override {
    engine::Screen::setSize(1920, 1080);
    FrameScenes::TearDown();
  }

  /// The object is wholly on the screen, a margin (in pixels at 1080 high) from every edge.
  void expectWhollyInView(const GameObject& o, float margin, const std::string& when) {
    for (int width : kWidths) {
      engine::Screen::setSize(width, 1080);
      ScreenBox box = ScreenBox::of(o);
      EXPECT_TRUE(box.inside(ScreenBox::screen(width, 1080).inset(margin)))
          << o.path() << " " << when << " at " << shape(width) << ": " << box;
    }
  }

  /// Every shown button and hold button, the given pictures too, clear of every burning fire and
  /// of the small banners, and not cut by the screen's edge.
  void expectControlsClear(const std::vector<GameObject*>& pictures, const std::string& when) {
    std::vector<GameObject*> controls = pictures, covers = m_banners;
    bool burning = false;
    engine.scene().forEachObject([&](GameObject& o) {
      if (!o.activeInHierarchy()) return;
      if (o.getComponent<engine::Selectable>()) controls.push_back(&o);
      if (o.tag.rfind("Fire", 0) == 0) {
        covers.push_back(&o);
        burning = true;
      }
    });
    ASSERT_TRUE(burning) << when;
    for (int width : kWidths) {
      engine::Screen::setSize(width, 1080);
      for (GameObject* control : controls) {
        ScreenBox box = ScreenBox::of(*control), screen = ScreenBox::screen(width, 1080);
        if (!box.overlaps(screen)) continue;  // waiting out of view to slide in
        EXPECT_TRUE(box.inside(screen)) << control->path() << " is cut by the screen's edge " << when
                                        << " at " << shape(width) << ": " << box;
        for (GameObject* cover : covers)
          EXPECT_FALSE(box.overlaps(ScreenBox::of(*cover)))
              << control->path() << " " << box << " and " << cover->path() << " " << ScreenBox::of(*cover)
              << " " << when << " at " << shape(width);
      }
    }
  }

  std::vector<GameObject*> m_banners;
};

TEST_F(MissionLayout, Level4TheParkedTruckStandsWhollyOnTheScreen) {
  load("Level4");
  seconds(20);  // flight, crash, fade, pan and the drive in
  GameObject* truck = object("FireTruck");
  ASSERT_TRUE(truck->activeInHierarchy());
  ASSERT_FLOAT_EQ(truck->transform().localPosition().x, -39);
  expectWhollyInView(*truck, 40, "parked");
}

TEST_F(MissionLayout, Levels5And6TheSunIsWhollyInViewBeforeAndAfterTheSeaPans) {
  struct Case {
    const char* scene;
    double untilPanned;
  };
  for (const Case& c : {Case{"Level5", 12}, Case{"Level6", 6}}) {
    load(c.scene);
    frames(1);
    GameObject* sun = object("Sun");
    ASSERT_TRUE(sun) << c.scene;
    expectWhollyInView(*sun, 24, std::string(c.scene) + " before the pan");
    seconds(c.untilPanned);
    ASSERT_FLOAT_EQ(object("Sea")->transform().localPosition().x, 719.62f) << c.scene;
    expectWhollyInView(*sun, 24, std::string(c.scene) + " after the pan");
  }
}

TEST_F(MissionLayout, Level1ShowsNothingCutAlongTheTopEdge) {
  auto isInk = [](Rgb c) { return c.r < 90 && c.g < 90 && c.b < 100; };
  const std::string shot = ::testing::TempDir() + "/level1-top-" + std::to_string(::getpid()) + ".png";
  for (GameObject* banner : m_banners) banner->parent()->setActive(false);  // the scene's own picture
  for (int width : kWidths) {
    engine.attachRenderer(std::make_unique<engine::Renderer>(engine.scene(), false, width, 1080));
    engine.renderer()->setContentDir(std::string(RESCUE_SOURCE_DIR) + "/content");
    load("Level1");
    frames(1);
    ASSERT_TRUE(engine.renderer()->screenshot(shot));
    Png picture(shot);
    ASSERT_TRUE(picture.ok());
    // Above the settings button only the sky shows.
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < width; x += 4)
        ASSERT_FALSE(isInk(picture.at(x, y))) << shape(width) << " pixel " << x << ", " << y;
  }
  std::remove(shot.c_str());
}

TEST_F(MissionLayout, Level7TheLadderLeverHidesNoFireOfTheHousesStillBurningNorLiesUnderABanner) {
  load("Level7");
  seconds(17.5);  // the street scrolled past and the truck driven in
  Level7Code* level = Level7Code::Instance;
  ObjectMovement* drive = ObjectMovement::Instance;
  ASSERT_TRUE(level && drive);
  const std::vector<std::vector<GameObject*>*> houses = {&level->HouseFireObj1, &level->HouseFireObj2};
  for (int done = 1; done <= 2; ++done) {
    for (GameObject* fire : std::vector<GameObject*>(*houses[done - 1])) fire->setActive(false);
    level->StopCount = done - 1;
    level->House_FireDone();
    seconds(1.1);
    ASSERT_TRUE(level->LadderController->activeInHierarchy());
    GameObject* hand = object("LeverHand");
    ASSERT_TRUE(hand->activeInHierarchy());
    // The lever down, up and out, with the truck anywhere the child may drive it meanwhile.
    for (const std::string lever : {"down", "up", "out"}) {
      if (lever != "down") {
        level->LadderController_Method();
        seconds(1.1);
      }
      for (float streetX : {drive->minX, drive->maxX}) {
        engine::Vec2 at = level->Level7Obj->transform().anchoredPosition();
        level->Level7Obj->transform().setAnchoredPosition({streetX, at.y});
        std::string when = "with " + std::to_string(done) + " house(s) done, the lever " + lever +
                           ", the street at " + std::to_string(streetX);
        expectControlsClear({object("LeverPanel")}, when);
        if (hand->activeInHierarchy()) expectWhollyInView(*hand, 0, when);
      }
    }
    ASSERT_FALSE(level->LadderHandler->getComponent<engine::Selectable>()->enabled()) << "the ladder is out";
    level->LadderSetBack();
    seconds(1.6);
  }
}

TEST_F(MissionLayout, Level8TheButtonsHideNoFireAndLieUnderNoBanner) {
  load("Level8");
  seconds(15);  // flown in: the town stands at 2620
  Level8Code* level = Level8Code::Instance;
  ASSERT_TRUE(level);
  // The lever and the drive buttons as the helicopter comes; up, down and water as it comes back
  // from the lake, where the town stands then too.
  expectControlsClear({}, "with the helicopter come");
  level->LadderParentHandler->setActive(false);
  for (GameObject* button : {level->TopBtn, level->BottomBtn, level->WaterBtn}) button->setActive(true);
  expectControlsClear({}, "with the helicopter back from the lake");
  expectWhollyInView(*object("WaterHand"), 0, "with the water button");

  // The water filling button comes when the last person is up, wherever along the roof that was.
  level->UI_Canvas->setActive(false);
  level->WaterFillingBtn->setActive(true);
  for (float townX : {2950.0f, 3150.0f, 3400.0f}) {
    level->Level8Bg->transform().setLocalPosition({townX, 0, 0});
    expectControlsClear({}, "with the town at " + std::to_string(townX));
  }
}
