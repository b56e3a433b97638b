#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/SoundSetting.h"
#include "garage/ContactTargets.h"
#include "garage/GrageToolDrag.h"
#include "garage/TapToPlace.h"
#include "garage/ToolListener.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/input/PointerInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/storage/SavedPrefs.h"
#include "tests/frame/GameSceneFixture.h"

using namespace engine;
using State = TapToPlace::State;

namespace {

/// A thing's contact handler that names its place and counts the contacts with it.
class PlaceProbe : public Behaviour, public ContactTargets {
 public:
  GameObject* place = nullptr;
  int begins = 0;
  std::vector<GameObject*> contactTargets() const override { return {place}; }
  void onTriggerEnter(GameObject& other) override { begins += &other == place; }
};

/// Counts the tool's release steps (each one stops the loops and tells the listeners).
class ReleaseProbe : public Behaviour, public ToolListener {
 public:
  int pressed = 0, released = 0;
  void toolPressed(GrageToolDrag&) override { ++pressed; }
  void toolReleased(GrageToolDrag&) override { ++released; }
};

}  // namespace

/// A tool on the left of a 1920 x 1080 canvas, its place on the right (a trigger its contact
/// handler names), real pointer input and physics.
class TapToPlaceFixture : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    useSceneNames({"Level3"});
    loadNow("Level3");
    canvasObject = scene.createObject("Canvas");
    canvas = canvasObject->addComponent<Canvas>();
    listener = scene.createObject("Listener")->addComponent<ReleaseProbe>();

    place = image("Place", kPlace, {200, 200});
    place->getComponent<Image>()->raycastTarget = false;
    place->addComponent<BoxCollider>()->isTrigger = true;

    toolObject = image("Tool", kTool, {150, 150});
    toolObject->addComponent<CanvasGroup>();
    tool = toolObject->addComponent<GrageToolDrag>();
    tool->canvas = canvas;
    tool->ClampType = GrageToolDrag::Clamping::NonClamp;
    tool->Position = GrageToolDrag::OnUpPosition::StartPosition;
    tool->Type = GrageToolDrag::PositionType::LocalPosition;
    toolObject->addComponent<BoxCollider>()->isTrigger = true;
    toolObject->addComponent<RigidBody>();
    probe = toolObject->addComponent<PlaceProbe>();
    probe->place = place;
    frame();
  }

  void frame() { engine.frame(0.02f); }
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) frame();
  }
  void down(Vec2 p, int id = 0) {
    engine.input().pointerDown(id, px(p));
    frame();
  }
  void up(Vec2 p, int id = 0) {
    engine.input().pointerUp(id, px(p));
    frame();
  }
  void tap(Vec2 p, int id = 0) {
    down(p, id);
    up(p, id);
  }
  Vec2 at() const { return toolObject->transform().localPosition().xy(); }
  State state() const { return tool->tapToPlace().state(); }

  static constexpr Vec2 kTool{-600, 0}, kPlace{500, 0};
  ReleaseProbe* listener = nullptr;
  GameObject* place = nullptr;
  GameObject* toolObject = nullptr;
  GrageToolDrag* tool = nullptr;
  PlaceProbe* probe = nullptr;
};

TEST_F(TapToPlaceFixture, ATapLiftsATapOnTheTargetGlidesThereAndATapElsewherePutsDown) {
  tap(kTool);
  EXPECT_EQ(state(), State::Lifted);
  EXPECT_EQ(listener->pressed, 1);
  EXPECT_EQ(listener->released, 0) << "a lifted thing is still held";
  EXPECT_EQ(at(), kTool);

  // Within reach of the place's edge (100 units beyond it), not on it.
  tap(kPlace + Vec2{100 + TapToPlace::kReach - 20, 0});
  EXPECT_EQ(state(), State::Gliding);
  run(0.3f);
  EXPECT_GT(at().x, kTool.x) << "half-way";
  EXPECT_LT(at().x, kPlace.x);
  EXPECT_NEAR(at().y, 0, 0.01f) << "along a straight line";
  run(0.4f);
  EXPECT_EQ(probe->begins, 1) << "the contact a finger would make";
  EXPECT_EQ(state(), State::Working) << "nothing placed it: it stays while its place is one";
  EXPECT_EQ(at(), kPlace);

  // The place done (its collider gone): the thing is let go and returns.
  place->getComponent<BoxCollider>()->setEnabled(false);
  frame();
  EXPECT_EQ(state(), State::Off);
  EXPECT_EQ(listener->released, 1);
  run(0.2f);
  EXPECT_EQ(at(), kTool);

  // Lifted, then a tap far from the place: put down where it was.
  place->getComponent<BoxCollider>()->setEnabled(true);
  tap(kTool);
  tap({-600, 400});
  EXPECT_EQ(state(), State::Off);
  EXPECT_EQ(listener->released, 2);
  EXPECT_EQ(at(), kTool);
}

TEST_F(TapToPlaceFixture, TwoFingersTheBackgroundAndThePopupReleaseALiftedOrGlidingThing) {
  GameObject* popup = scene.createObject("SettingsPopup", canvasObject);
  popup->addComponent<SoundSetting>();
  frame();
  ASSERT_FALSE(popup->activeSelf()) << "the popup hides itself at scene start";

  struct Case {
    const char* what;
    bool gliding;
    std::function<void()> interrupt;
  };
  const Case cases[] = {
      {"second finger, lifted", false,
       [&] {
         down({0, 300}, 1);
       }},
      {"second finger, gliding", true,
       [&] {
         down({0, 300}, 1);
       }},
      // The app's frame loop lifts every finger when the app loses focus.
      {"background, lifted", false, [&] { engine.input().releaseAll(); }},
      {"background, gliding", true, [&] { engine.input().releaseAll(); }},
      {"settings popup, gliding", true, [&] { popup->setActive(true); }},
  };
  int released = listener->released;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tap(kTool);
    if (c.gliding) {
      down(kPlace, 2);  // held on the place while the thing glides
      run(0.2f);
      ASSERT_EQ(state(), State::Gliding);
    }
    ASSERT_TRUE(tool->tapToPlace().active());
    c.interrupt();
    frame();
    EXPECT_EQ(state(), State::Off);
    EXPECT_EQ(listener->released, ++released) << "released once, as a finger lifting";
    EXPECT_EQ(engine.input().grab(), nullptr);
    run(0.3f);
    EXPECT_EQ(at(), kTool) << "back where it lay";
    EXPECT_EQ(state(), State::Off) << "the glide does not go on";
    // Every finger up and the app back for the next case.
    engine.input().releaseAll();
    popup->setActive(false);
    frame();
    EXPECT_EQ(listener->released, released);
  }
}

TEST_F(TapToPlaceFixture, TheSwitchOffLeavesPureDragAndThePrefIsKept) {
  EXPECT_TRUE(SoundSetting::tapToPlaceOn()) << "on for a fresh install";
  GameObject* popup = scene.createObject("SettingsPopup", canvasObject);
  auto* settings = popup->addComponent<SoundSetting>();
  frame();
  settings->TapBtn();
  EXPECT_EQ(SavedPrefs::getInt(SoundSetting::kTapPref), 1);
  // Saved: a new run reads it back.
  SavedPrefs::close();
  SavedPrefs::open(::testing::TempDir() + "game-" + std::to_string(::getpid()));
  EXPECT_FALSE(SoundSetting::tapToPlaceOn());

  tap(kTool);
  EXPECT_EQ(state(), State::Off) << "a tap presses and releases, as before";
  EXPECT_EQ(listener->released, 1);
  tap(kPlace);
  run(0.7f);
  EXPECT_EQ(at(), kTool);
  EXPECT_EQ(probe->begins, 0);
  // The drag is untouched.
  down(kTool);
  for (int i = 1; i <= 10; ++i) {
    engine.input().pointerMove(0, px(kTool + (kPlace - kTool) * (i / 10.0f)));
    frame();
  }
  EXPECT_EQ(probe->begins, 1);
  up(kPlace);
  EXPECT_EQ(listener->released, 2);

  settings->TapBtn();
  EXPECT_TRUE(SoundSetting::tapToPlaceOn());
  EXPECT_EQ(SavedPrefs::getInt(SoundSetting::kTapPref), 0);
}

TEST_F(TapToPlaceFixture, ADragFromALiftedThingCarriesItAndASecondTapPutsItDown) {
  tap(kTool);
  ASSERT_EQ(state(), State::Lifted);
  // Taken by a finger: carried on like a drag; lifting the finger releases it.
  down(kTool);
  EXPECT_EQ(state(), State::Off);
  EXPECT_EQ(listener->pressed, 1) << "already pressed: no second press";
  engine.input().pointerMove(0, px(kTool + Vec2{0, 300}));
  frame();
  up(kTool + Vec2{0, 300});
  EXPECT_EQ(listener->released, 1);
  run(0.2f);
  EXPECT_EQ(at(), kTool);

  tap(kTool);
  tap(kTool);
  EXPECT_EQ(state(), State::Off);
  EXPECT_EQ(listener->released, 2);
  EXPECT_EQ(listener->pressed, 2);
}
