// Taps, presses, moves and drags of the script driver through the real pointer input.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Screen.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/driver/GameLoop.h"
#include "platform/driver/SceneProbe.h"
#include "platform/driver/ScriptParser.h"
#include "platform/driver/ScriptRunner.h"
#include "platform/engine/Engine.h"
#include "platform/input/PointerInput.h"
#include "platform/services/Application.h"
#include "platform/ui/Image.h"

using namespace engine;

namespace {

// Shared by the handlers below and the tests, with entries in the order of the events. It outlives
// a scene and a test, so SetUp and the looped tests clear it.
std::vector<std::string> g_touches;

/// Records the pointer events it gets.
class FxTouch : public Behaviour {
 public:
  void onPointerDown(const PointerEvent& e) override { note("down", e); }
  void onPointerUp(const PointerEvent& e) override { note("up", e); }
  void onPointerClick(const PointerEvent& e) override { note("click", e); }

 private:
  // Builds entries such as Pad click 1. The pointer id tells the held finger, 0, from one that
  // taps beside it, 1.
  void note(const char* what, const PointerEvent& e) {
    g_touches.push_back(gameObject().name + " " + what + " " + std::to_string(e.pointerId));
  }
};

/// Follows the finger from where it was grabbed, as a dragged tool does.
class FxFollow : public Behaviour {
 public:
  // Keeps the offset from the press point to the object's position, so the object does not jump to
  // put its centre under the finger. The offset is taken from pressPosition, and calling onDrag at
  // once makes up for the way the finger has gone since the press.
  void onBeginDrag(const PointerEvent& e) override {
    m_grab = transform().position().xy() - Screen::toWorld(e.pressPosition);
    g_touches.push_back(gameObject().name + " begin");
    onDrag(e);
  }
  void onDrag(const PointerEvent& e) override {
    transform().setPosition(Screen::toWorld(e.position) + m_grab);
  }
  // onDrag logs nothing, so a drag leaves one begin and one end however many frames it lasts.
  void onEndDrag(const PointerEvent&) override { g_touches.push_back(gameObject().name + " end"); }

 private:
  Vec2 m_grab;
};

/// Leaves the scene when clicked.
class FxLeave : public Behaviour {
 public:
  void onPointerClick(const PointerEvent&) override { SceneManager::current()->loadScene("Touch"); }
};

}  // namespace

RESCUE_CLASS(FxLeave) {}
RESCUE_CLASS(FxTouch) {}
RESCUE_CLASS(FxFollow) {}

// The layout these tests share. With the screen at 1920x1080 a point (x, y) from the canvas centre
// is the pixel (960 + x, 540 - y), so the pad at (-600, 300) has its centre at (360, 240), the
// point named in scripts and messages.
class ScriptPointerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::reset();
    Log::setQuiet(true);
    Screen::setSize(1920, 1080);
    g_touches.clear();
    engine.scenes().setBuildList({"Touch"});
    // Runs when a load is applied and ignores the scene name, so another scene in the build list
    // gets the same layout. Each run points stage, pad, target, crate and handle at the new
    // objects.
    engine.scenes().setBuilder([this](const std::string&, Scene& scene) {
      GameObject* canvas = scene.createObject("Canvas");
      canvas->addComponent<Canvas>();
      stage = canvas;
      pad = place(scene, canvas, "Pad", {-600, 300});
      pad->addComponent<FxTouch>();
      // The icon has an Image but no handler of its own, so a touch on it is answered by its
      // parent, the pad.
      place(scene, pad, "PadIcon", {0, 0})->transform().sizeDelta = {80, 80};
      GameObject* label = place(scene, pad, "PadLabel", {0, -60});
      label->transform().sizeDelta = {160, 40};
      label->getComponent<Image>()->raycastTarget = false;
      target = place(scene, canvas, "Target", {500, -250});
      // With raycastTarget off the target cannot be pressed, but a drag can still end on it.
      target->getComponent<Image>()->raycastTarget = false;
      crate = place(scene, canvas, "Crate", {-400, -200});
      crate->addComponent<FxFollow>();
      handle = place(scene, crate, "Handle", {60, 40});
      handle->transform().sizeDelta = {20, 20};
      return true;
    });
    engine.scenes().loadScene("Touch");
    // loadScene leaves the load pending; applying it runs the builder, which sets the pointers the
    // tests use.
    engine.scenes().applyPendingLoad();
  }
  void TearDown() override {
    // A test may end in the background. Focus is global, so the next test would start with game
    // time standing still.
    Application::setFocused(true);
    Log::setQuiet(false);
  }

  static GameObject* place(Scene& scene, GameObject* parent, const char* name, Vec2 at) {
    GameObject* o = scene.createObject(name, parent);
    o->transform().sizeDelta = {200, 200};
    o->transform().setAnchoredPosition(at);
    o->addComponent<Image>();
    return o;
  }

  int run(const std::string& text) {
    // The runner goes away with this call, but a finger it left down stays down in engine.input().
    ScriptRunner runner(engine, loop, probe, ::testing::TempDir());
    return run(text, runner);
  }
  /// Runs a script with a runner that may go on to another (a finger it left down stays down).
  int run(const std::string& text, ScriptRunner& runner) {
    std::vector<std::string> errors;
    auto script = ScriptParser::parse(text, "p.script", errors);
    EXPECT_TRUE(script) << (errors.empty() ? "" : errors.front());
    ::testing::internal::CaptureStderr();
    long before = Time::frameCount();
    // Code 0 means the script ran through, 1 that a step failed, such as a tap on a covered
    // object, and 2 that it could not be carried out, such as a move with no finger down. A failed
    // parse gives -1 and still reaches the line that ends the capture of stderr.
    int code = script ? runner.run(*script) : -1;
    frames = Time::frameCount() - before;
    err = ::testing::internal::GetCapturedStderr();
    return code;
  }

  /// Lifts a finger a script left down.
  void lift() {
    if (!engine.input().isDown(0)) return;
    // The finger goes up at its last position, so lifting it does not carry a dragged object
    // further.
    engine.input().pointerUp(0, engine.input().position(0));
    engine.frame(1.0f / 60);
  }

  static Vec2 centre(GameObject* o) {
    Vec2 c[4];
    o->transform().worldCorners(c);
    return (c[0] + c[1] + c[2] + c[3]) * 0.25f;
  }

  // Must stay ahead of probe and loop: members are built in the order of declaration, and both are
  // given the engine.
  Engine engine;
  SceneProbe probe{engine};
  GameLoop loop{engine, 1.0 / 60.0};
  GameObject *stage = nullptr, *pad = nullptr, *target = nullptr, *crate = nullptr, *handle = nullptr;
  std::string err;
  long frames = 0;
};

TEST_F(ScriptPointerFixture, TapAndPressReachTheElementUnderTheFinger) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"tap #Pad", {"Pad down 0", "Pad up 0", "Pad click 0"}},
      {"tap @360,240", {"Pad down 0", "Pad up 0", "Pad click 0"}},  // the pad's centre in pixels
      {"tap @1800,100", {}},
      {"press #Pad", {"Pad down 0"}},
      {"press #Pad\nrelease", {"Pad down 0", "Pad up 0", "Pad click 0"}},
  };
  for (auto& [script, touches] : cases) {
    g_touches.clear();
    EXPECT_EQ(run(script), 0) << script << "\n" << err;
    EXPECT_EQ(g_touches, touches) << script;
    // press leaves finger 0 down, and the next case must start without it. What the lift logs is
    // cleared at the top of the loop.
    lift();
  }
}

TEST_F(ScriptPointerFixture, AFingerTouchesOnlyWhatIsOnScreenAndNotCovered) {
  enum Setup {
    AsBuilt,
    PadOffScreen,
    CoverOverPad,
    ShadeOverAll,
    ClearShadeOverAll,
    CoverOverCrate,
    Overlay
  };
  struct Case {
    Setup setup;
    const char* script;
    int exit;
    const char* err;  // part of the failure on stderr
    std::vector<std::string> touches;
  };
  // The numbers follow from the layout. PadOffScreen puts the pad's centre at 960 + 1100 = 2060,
  // past the 1920 pixels, and @1920,540 is the first point outside, as pixels run from 0 to 1919.
  // The covers are shifted but still span the centres: the one at -560 reaches from -660 to -460,
  // and the pad's centre is at -600. The last case fails on its second line with the finger still
  // down, hence Crate begin with no end.
  const Case cases[] = {
      {AsBuilt, "tap #PadIcon", 0, "", {"Pad down 0", "Pad up 0", "Pad click 0"}},
      {AsBuilt, "tap #PadLabel", 0, "", {"Pad down 0", "Pad up 0", "Pad click 0"}},
      {ClearShadeOverAll, "tap #Pad", 0, "", {"Pad down 0", "Pad up 0", "Pad click 0"}},
      // A screen canvas of its own scales its units unlike the scene's.
      {Overlay, "tap #Badge", 0, "", {"Badge down 0", "Badge up 0", "Badge click 0"}},
      {PadOffScreen, "tap #Pad", 1, "tap #Pad: #Pad: its centre (2060, 240) is off screen (1920x1080)", {}},
      {AsBuilt, "tap @1920,540", 1, "tap @1920,540: @1920,540 is off screen (1920x1080)", {}},
      {CoverOverPad,
       "tap #Pad",
       1,
       "tap #Pad: #Pad: a finger at (360, 240) would land on #Cover (Canvas/Cover), not on it",
       {}},
      {ShadeOverAll,
       "tap #PadIcon",
       1,
       "#PadIcon: a finger at (360, 240) would land on #Shade (Canvas/Shade), not on it",
       {}},
      {PadOffScreen,
       "press #Pad",
       1,
       "press #Pad: #Pad: its centre (2060, 240) is off screen (1920x1080)",
       {}},
      {ShadeOverAll, "press #Pad", 1, "#Pad: a finger at (360, 240) would land on #Shade (Canvas/Shade)", {}},
      {AsBuilt,
       "press #Target",
       1,
       "#Target: a finger at (1460, 790) would land on nothing that takes touches",
       {}},
      {CoverOverCrate,
       "drag #Crate to #Target",
       1,
       "#Crate: a finger at (560, 740) would land on #Cover (Canvas/Cover), not on it",
       {}},
      {AsBuilt,
       "drag #Crate to @1950,500",
       1,
       "drag #Crate to @1950,500: the finger's end point (1950, 500) is off screen (1920x1080)",
       {}},
      {AsBuilt,
       "drag #Crate to #Target by #Handle\nmove @-1,300",
       1,
       "p.script:2: move @-1,300: the finger's end point (-1, 300) is off screen (1920x1080)",
       {"Crate begin"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    pad->transform().setAnchoredPosition({c.setup == PadOffScreen ? 1100.0f : -600.0f, 300});
    crate->transform().setAnchoredPosition({-400, -200});
    Scene& scene = engine.scene();
    GameObject* extra = nullptr;
    if (c.setup == CoverOverPad) extra = place(scene, stage, "Cover", {-560, 300});
    if (c.setup == CoverOverCrate) extra = place(scene, stage, "Cover", {-400, -150});
    if (c.setup == ShadeOverAll || c.setup == ClearShadeOverAll) {
      extra = place(scene, stage, "Shade", {0, 0});
      extra->transform().sizeDelta = {1920, 1080};
      // The same full-screen shade stops the finger or lets it through by this flag alone.
      extra->addComponent<CanvasGroup>()->blocksRaycasts = c.setup == ShadeOverAll;
    }
    if (c.setup == Overlay) {
      extra = scene.createObject("Overlay");
      // Half the screen's size each way, so a unit is two pixels here: (300, 150) becomes 960 +
      // 600 and 540 - 300.
      extra->addComponent<Canvas>()->referenceResolution = {960, 540};
      GameObject* badge = place(scene, extra, "Badge", {300, 150});  // 200 pixels wide about (1560, 240)
      badge->transform().sizeDelta = {100, 100};
      badge->addComponent<FxTouch>();
    }
    g_touches.clear();
    EXPECT_EQ(run(c.script), c.exit) << err;
    if (c.exit)
      EXPECT_NE(err.find(c.err), std::string::npos) << err;
    else
      EXPECT_EQ(err, "");
    EXPECT_EQ(g_touches, c.touches);
    lift();
    // The cases share one scene, so a cover left in place would go on blocking the finger in the
    // next case.
    if (extra) extra->destroy();
    engine.frame(1.0f / 60);
  }
}

TEST_F(ScriptPointerFixture, DragPutsTheChosenCentreOnTheTargetAndHolds) {
  struct Case {
    const char* script;
    bool byHandle;  // the handle's centre is carried, else the crate's
    // One frame for the press, then the move at 1/60 s a frame: the default 0.3 s gives 18 and 0.5
    // s gives 30. A move over 0 still takes one frame.
    long frames;
  };
  const Case cases[] = {
      {"drag #Crate to #Target", false, 1 + 18},
      {"drag #Crate to #Target by #Handle over 0.5", true, 1 + 30},
      {"press #Crate\nmove #Target over 0", false, 1 + 1},
      {"press #Crate\nmove @1400,700 by #Handle", true, 1 + 18},
  };
  for (const Case& c : cases) {
    crate->transform().setAnchoredPosition({-400, -200});
    g_touches.clear();
    ASSERT_EQ(run(c.script), 0) << c.script << "\n" << err;
    EXPECT_EQ(frames, c.frames) << c.script;
    Vec2 want =
        std::string(c.script).find('@') != std::string::npos ? Screen::toWorld({1400, 700}) : centre(target);
    Vec2 got = centre(c.byHandle ? handle : crate);
    EXPECT_NEAR(got.x, want.x, 1) << c.script;
    EXPECT_NEAR(got.y, want.y, 1) << c.script;
    // The finger holds at the end of the drag, so Crate end does not come until lift.
    EXPECT_TRUE(engine.input().isDown(0)) << c.script;
    EXPECT_EQ(g_touches, std::vector<std::string>{"Crate begin"}) << c.script;
    lift();
    EXPECT_EQ(g_touches.back(), "Crate end");
  }
}

// A move takes its seconds whatever a frame lasts: headless at two frame times (--dt), and on the clock
// as with a window, whose frames (at most 120 a second) are shorter than the nominal 1/60 s.
TEST_F(ScriptPointerFixture, AMoveTakesItsSecondsAtAnyFrameTime) {
  struct Case {
    const char* name;
    double fixedDelta;  // 0: frames of the measured real time
    long frames;        // -1: as many as the clock gives
  };
  const Case cases[] = {{"headless 1/60 s", 1.0 / 60, 30}, {"headless 0.05 s", 0.05, 10}, {"clock", 0, -1}};
  for (const Case& c : cases) {
    crate->transform().setAnchoredPosition({-400, -200});
    GameLoop frames_by{engine, c.fixedDelta};
    // One runner for both scripts, so that the move still has the finger the press put down.
    ScriptRunner runner(engine, frames_by, probe, ::testing::TempDir());
    ASSERT_EQ(run("press #Crate", runner), 0) << c.name << "\n" << err;
    double realStart = Time::realtimeSinceStartup(), gameStart = Time::time();
    ASSERT_EQ(run("move #Target over 0.5", runner), 0) << c.name << "\n" << err;
    double real = Time::realtimeSinceStartup() - realStart, game = Time::time() - gameStart;
    // It ends in the frame that reaches 0.5 s (on a clock, by the frame times measured so far: the
    // last frame may come out shorter than they were).
    double slack = c.fixedDelta > 0 ? 0 : Time::unscaledDeltaTime();
    EXPECT_GE(real + slack, 0.5 - 1e-6) << c.name;
    // Without its last frame the move must fall short of 0.5 s, or it ran a frame too many: 10
    // frames of 0.05 s leave 0.45, while 11 would leave 0.5.
    EXPECT_LT(real - Time::unscaledDeltaTime(), 0.5) << c.name;
    if (c.frames >= 0) {
      EXPECT_EQ(frames, c.frames) << c.name;
      EXPECT_NEAR(game, 0.5, 1e-6) << c.name;
    }
    EXPECT_NEAR(centre(crate).x, centre(target).x, 1) << c.name;
    EXPECT_NEAR(centre(crate).y, centre(target).y, 1) << c.name;
    lift();
  }
}

// The drag leaves finger 0 down, so the tap comes in as finger 1 and does not disturb the crate.
// release then lifts finger 0, which puts Crate end last.
TEST_F(ScriptPointerFixture, ASecondFingerTapsWhileTheFirstHolds) {
  EXPECT_EQ(run("drag #Crate to #Target\ntap #Pad\nrelease"), 0) << err;
  EXPECT_EQ(g_touches,
            (std::vector<std::string>{"Crate begin", "Pad down 1", "Pad up 1", "Pad click 1", "Crate end"}));
}

TEST_F(ScriptPointerFixture, MovingOrReleasingWithoutAFingerCannotRun) {
  // Each script here stops with code 2. In the second, the tap has lifted its own finger, so
  // release finds none.
  EXPECT_EQ(run("move #Target"), 2);
  EXPECT_EQ(err, "p.script:1: move #Target: no finger is down (press or drag first)\n");
  EXPECT_EQ(run("tap #Pad\nrelease"), 2);
  EXPECT_EQ(err, "p.script:2: release: no finger is down\n");
}

TEST_F(ScriptPointerFixture, BackgroundActsAsARealFocusLoss) {
  const std::pair<const char*, std::function<void()>> losses[] = {
      {"app background", [this] { EXPECT_EQ(run("drag #Crate to #Target\napp background"), 0) << err; }},
      // The real path: the window's event pump lifts its pointers and tells the application.
      {"window focus lost",
       [this] {
         EXPECT_EQ(run("drag #Crate to #Target"), 0) << err;
         engine.input().releaseAll();
         Application::setFocused(false);
       }},
  };
  for (auto& [how, dragThenLoseFocus] : losses) {
    SCOPED_TRACE(how);
    crate->transform().setAnchoredPosition({-400, -200});
    g_touches.clear();
    dragThenLoseFocus();
    double gameTime = Time::time();
    // The wait ends although game time stands still, so its seconds are not counted in game time.
    ASSERT_EQ(run("wait 1"), 0) << err;
    EXPECT_FALSE(engine.input().isDown(0)) << "the held finger is released";
    EXPECT_EQ(g_touches, (std::vector<std::string>{"Crate begin", "Crate end"}));
    EXPECT_DOUBLE_EQ(Time::time(), gameTime) << "game time stands still in the background";
    ASSERT_EQ(run("app foreground\nwait 0.5"), 0) << err;
    EXPECT_NEAR(Time::time(), gameTime + 0.5, 1e-3);
  }
  crate->transform().setAnchoredPosition({-400, -200});
  // The script goes into the background and stays there; TearDown brings the application back.
  EXPECT_EQ(run("drag #Crate to #Target\napp background\nmove #Pad"), 2) << "the script's finger went too";
}

TEST_F(ScriptPointerFixture, AStormIsTheSameForOneSeedAndNeverTouchesWhatItAvoids) {
  // Plays one storm and returns copies of the touches and the crate's final place, so later runs
  // do not change them. The crate goes back to its start first, as equal seeds can be compared
  // just from equal scenes. The seed is a global setting, so it is put back to 0, which turns
  // storms off.
  auto storm = [this](const char* seed) {
    Settings::set("storm-seed", seed);
    crate->transform().setAnchoredPosition({-400, -200});
    g_touches.clear();
    EXPECT_EQ(run("press #Crate\nstorm 20 avoid #Pad"), 0) << err;
    Settings::set("storm-seed", "0");
    EXPECT_FALSE(engine.input().anyDown()) << "every finger is lifted at the end";
    EXPECT_TRUE(Application::focused()) << "the app is back in the foreground";
    return std::pair{g_touches, crate->transform().anchoredPosition()};
  };
  auto first = storm("7");
  EXPECT_EQ(first, storm("7"));
  EXPECT_NE(first, storm("8"));
  EXPECT_NE(first.second, (Vec2{-400, -200})) << "the crate was dragged";
  // frames holds the latest run, seed 8, so this must stand before the storms below: 1 for the
  // press, 1 to lift it, 20 * 60 = 1200 of storm and 1 for its own fingers, 1203 in all.
  EXPECT_EQ(frames, 1 + 1 + 20 * 60 + 1) << "the press lifted, the storm, its lifted fingers";
  EXPECT_EQ(Log::countContaining("storm seed 8: 1200 frames, "), 1);
  for (auto& touches : {first.first, storm("9").first, storm("10").first})
    for (const std::string& touch : touches) EXPECT_FALSE(touch.starts_with("Pad")) << touch;
}

TEST_F(ScriptPointerFixture, AStormWithoutASeedDoesNothing) {
  for (const char* seed : {"", "0"}) {
    // The empty entry leaves the setting as it is.
    if (*seed) Settings::set("storm-seed", seed);
    EXPECT_EQ(run("storm 30"), 0) << err;
    // Without a seed the storm is passed over at once: not one frame of its 30 seconds runs.
    EXPECT_EQ(frames, 0) << seed;
  }
  // A seed that is not a number stops the script with code 2 instead of counting as no seed.
  Settings::set("storm-seed", "many");
  EXPECT_EQ(run("storm 30"), 2);
  EXPECT_NE(err.find("storm-seed is a whole number"), std::string::npos) << err;
  Settings::set("storm-seed", "0");
}

TEST_F(ScriptPointerFixture, AStormEndsWhenItsSceneIsLeft) {
  // The same layout as a scene "Door", under a door over the whole screen back to "Touch".
  engine.scenes().setBuildList({"Touch", "Door"});
  engine.scenes().loadScene("Door");
  engine.scenes().applyPendingLoad();
  // Added last, the door lies over the pad and the crate, so a storm's touches land on it, and a
  // click on it asks for Touch.
  GameObject* door = place(engine.scene(), engine.scene().findAllByName("Canvas").front(), "Door", {0, 0});
  door->transform().sizeDelta = {1920, 1080};
  door->addComponent<FxLeave>();
  Settings::set("storm-seed", "5");
  g_touches.clear();
  EXPECT_EQ(run("storm 20"), 0) << err;
  Settings::set("storm-seed", "0");
  EXPECT_EQ(engine.scenes().activeSceneName(), "Touch");
  EXPECT_LT(frames, 20 * 60);
  EXPECT_EQ(Log::countContaining("(left Door)"), 1);
  // The door logs nothing and covers what does, so an entry could come just from a finger that
  // went on into Touch after the load.
  EXPECT_EQ(g_touches, std::vector<std::string>{}) << "no touch reaches the next scene";
}
