/*
 * Drives a draggable tool with pointer presses, moves and releases and checks what it does while
 * held and once let go: place, rotation, scale, drawing order, sounds, effects and calls to other
 * behaviours. The base fixture builds a canvas, a sound manager and one tool on a holder in code;
 * the garage fixture adds effect objects for four vehicles. A test usually sets the tool's
 * options, runs a frame so that the scene starts, and then uses press, moveTo and release, which
 * run a frame each. Tests with a table call TearDown and SetUp themselves to give a case a fresh
 * scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/HintHands.h"
#include "frame/SoundManager.h"
#include "frame/SoundSetting.h"
#include "garage/GrageScript.h"
#include "garage/GrageToolDrag.h"
#include "garage/PlaceAreaIdScript.h"
#include "garage/ToolListener.h"
#include "garage/TruckToolsDragScript.h"
#include "missions/Level1Script.h"
#include "petrol/PetrolPumpCode.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/core/ClassRegistry.h"
#include "platform/input/PointerInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/SavedPrefs.h"
#include "platform/tween/PresetAnimation.h"
#include "platform/tween/Tweens.h"
#include "tests/frame/GameSceneFixture.h"

using namespace engine;
using Tool = GrageToolDrag;

namespace {

/// A scene controller with hint hands: it counts the calls.
class ToolHintProbe : public Behaviour, public HintHands {
 public:
  int calls = 0;
  void Hand_IndicationMethod() override { ++calls; }
};

/// A controller with a method of that name but no hint hands (as Levels 3 and 8).
class ToolNoHintsProbe : public Behaviour {
 public:
  // Not an override, as the class does not implement HintHands. A tool that looked for controllers
  // by method name instead of by that interface would land here and fail the test.
  void Hand_IndicationMethod() { ADD_FAILURE() << "a controller without hint hands was called"; }
};

/// Any scene behaviour that wants to know when a tool is picked up or let go.
class ToolListenerProbe : public Behaviour, public ToolListener {
 public:
  // What the tool looked like at the moment of the call. Values are copied because the tool goes
  // on changing after the listener returns; reading them at the end of the test would hide the
  // order of steps.
  struct Heard {
    bool pressed;
    GrageToolDrag* tool;
    float rotation;
    Vec3 position;
    bool loopPlaying;
  };
  std::vector<Heard> heard;
  void toolPressed(GrageToolDrag& tool) override { note(true, tool); }
  void toolReleased(GrageToolDrag& tool) override { note(false, tool); }

 private:
  void note(bool pressed, GrageToolDrag& tool) {
    // A scene may have no sound manager; loopPlaying is then false.
    SoundManager* sm = SoundManager::instance;
    heard.push_back({pressed, &tool, tool.transform().rotation(), tool.transform().position(),
                     sm && sm->loopSource->isPlaying()});
  }
};

SoundRecipe tone(double seconds) {
  std::string error;
  return *SoundRecipe::parse({{"layers", {{{"wave", "sine"}, {"freq", 440}, {"duration", seconds}}}}}, error);
}

bool near(Vec3 a, Vec3 b, float tolerance) {
  // Compared axis by axis, limits included, so the tolerance is half the side of a cube and not a
  // distance.
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
         std::abs(a.z - b.z) <= tolerance;
}

::testing::AssertionResult at(Vec3 actual, Vec3 expected, float tolerance = 0.01f) {
  // Returning an AssertionResult puts both points into the failure message, where a bool would
  // only say false.
  if (near(actual, expected, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x << ", "
         << expected.y << ", " << expected.z << ")";
}

// SetUp adds a clip under each of these names and gives the same names to the SoundManager fields,
// so a new sound needs an entry in both places.
const char* const kClips[] = {"ItemPickSound", "BlowerSound",        "DryerSound", "WaterShowerSound",
                              "Soap",          "PolishRemoverSound", "FireSound"};

}  // namespace

/// A tool on a holder inside a half-size screen (0.5 pixels per canvas unit),
/// a sound manager, and real pointer input.
class GrageToolDragFixture : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    // Half size makes a mix-up of units visible: 100 canvas units are 50 pixels here, so a tool
    // that moved by raw pixels would cover half the way.
    Screen::setSize(960, 540);
    // The build list must name the scene before it is loaded. Both lines read sceneName, so a test
    // that changes it has to run TearDown and SetUp again.
    useSceneNames({sceneName});
    loadNow(sceneName);
    canvasObject = scene.createObject("Canvas");
    canvas = canvasObject->addComponent<Canvas>();

    // Five seconds outlast the short holds of the sound checks, so a silent source was stopped and
    // did not simply run out.
    for (const char* name : kClips) engine.audio().addClip(name, tone(5));
    GameObject* sounds = scene.createObject("SoundManager");
    std::vector<AudioSource*> sources;
    for (const char* name : {"effectSource", "loopSource", "OtherloopSource1", "OtherloopSource2"}) {
      sources.push_back(scene.createObject(name, sounds)->addComponent<AudioSource>());
      // Only the effect source plays a clip once; the other three repeat until something stops
      // them.
      sources.back()->loop = std::string(name) != "effectSource";
    }
    sm = sounds->addComponent<SoundManager>();
    sm->effectSource = sources[0];
    sm->loopSource = sources[1];
    sm->OtherloopSource1 = sources[2];
    sm->OtherloopSource2 = sources[3];
    sm->ItemPickSound = {"ItemPickSound"};
    sm->BlowerSound = {"BlowerSound"};
    sm->DryerSound = {"DryerSound"};
    sm->WaterShowerSound = {"WaterShowerSound"};
    sm->Soap = {"Soap"};
    sm->PolishRemoverSound = {"PolishRemoverSound"};
    sm->FireSound = {"FireSound"};

    holder = scene.createObject("Holder", canvasObject);
    // Moves the tool's parent off the origin, so that a world position and a local one differ:
    // local (0, 0) is world (100, 50).
    holder->transform().setAnchoredPosition(kHolder);
    toolObject = image("Hose", {0, 0}, {150, 150}, holder);
    // A tilt at rest lets the tests see both that a press turns the tool upright, to 0, and that a
    // release turns it back, to 30.
    toolObject->transform().setLocalEulerAngles({0, 0, 30});
    toolObject->addComponent<CanvasGroup>();
    tool = toolObject->addComponent<Tool>();
    tool->canvas = canvas;
    // Lets the tool follow the finger anywhere; the tests about bounds switch clamping on for
    // themselves.
    tool->ClampType = Tool::Clamping::NonClamp;
  }

  void frame(float dt = 0.02f) { engine.frame(dt); }
  void run(float seconds) {
    // Rounded, because the division of floats may come out just under a whole number and lose a
    // frame: 0.3 s is 15 frames.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i) frame();
  }
  Vec3 world() { return toolObject->transform().position(); }
  Vec3 scaleOf() { return toolObject->transform().localScale(); }

  // Real pointer input; points are in world (root canvas) units.
  void press(Vec2 p) {
    // Remembered so that release can lift the finger where it last was, without being told the
    // point again.
    m_finger = p;
    engine.input().pointerDown(0, px(p));
    frame();
  }
  void moveTo(Vec2 p) {
    m_finger = p;
    engine.input().pointerMove(0, px(p));
    frame();
  }
  void release() {
    // Lifts at the last point pressed or moved to, so letting go adds no movement of its own.
    engine.input().pointerUp(0, px(m_finger));
    frame();
  }
  /// Picks the tool up at its pivot and carries it to p.
  void dragTo(Vec2 p) {
    // The press is at the pivot, so the pivot ends exactly on p if nothing clamps it. The finger
    // stays down until release is called.
    press(world().xy());
    moveTo(p);
  }

  static constexpr Vec2 kHolder{100, 50};
  std::string sceneName = "Level3";  // the active scene's name
  SoundManager* sm = nullptr;
  GameObject* holder = nullptr;
  GameObject* toolObject = nullptr;
  Tool* tool = nullptr;

 private:
  Vec2 m_finger;
};

// Runs the return options against a holder that moves during the drag. A return in world space
// goes to the old point, one in local space follows the holder, and CurrentPosition stays where it
// was dropped. The hose is laid back in just one combination: StartPosition, Position and Smooth.
TEST_F(GrageToolDragFixture, ReleaseReturnsInTheChosenSpaceAndLaysTheHoseBack) {
  struct Case {
    Tool::OnUpPosition position;
    Tool::PositionType type;
    Tool::Movement move;
    bool hose;
    bool hoseRestored;
  };
  using P = Tool::PositionType;
  using M = Tool::Movement;
  using U = Tool::OnUpPosition;
  const Case cases[] = {
      {U::StartPosition, P::Position, M::Smooth, false, false},
      {U::StartPosition, P::Position, M::Fast, false, false},
      {U::StartPosition, P::LocalPosition, M::Smooth, false, false},
      {U::StartPosition, P::LocalPosition, M::Fast, false, false},
      {U::StartPosition, P::Position, M::Smooth, true, true},
      {U::StartPosition, P::Position, M::Fast, true, false},
      {U::StartPosition, P::LocalPosition, M::Smooth, true, false},
      {U::CurrentPosition, P::Position, M::Smooth, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "position " << int(c.position) << " type " << int(c.type) << " move "
                                      << int(c.move) << " hose " << c.hose);
    // The framework sets a fixture up once per test, not once per case. The pair leaves the last
    // SetUp to be matched by the framework's own TearDown.
    TearDown();
    SetUp();
    std::vector<GameObject*> segments;
    if (c.hose) {
      auto* pump = scene.createObject("PetrolPump")->addComponent<PetrolPumpCode>();
      for (int i = 0; i < 3; ++i) {
        GameObject* s = scene.createObject("Segment" + std::to_string(i), canvasObject);
        // Gives each segment a place and turn of its own: y is -200, -150, -100 and the rotation
        // 0, 10, 20. Segment 2 is therefore expected at (-300, -100) with 20 degrees once the
        // press has recorded the hose.
        s->transform().setPosition({-300.0f, -200.0f + 50 * i, 0});
        s->transform().setRotation(10.0f * i);
        segments.push_back(s);
      }
      pump->Pipe1Objects = segments;  // the saved arrays start empty: the press fills them
      tool->_handlingPipe = Tool::HandlingPipe::First;
    }
    tool->Position = c.position;
    tool->Type = c.type;
    tool->MovetoStart = c.move;
    frame();
    Vec3 start = world();

    dragTo({400, -100});
    EXPECT_FLOAT_EQ(toolObject->transform().rotation(), 0) << "held upright";
    if (c.hose) {
      ASSERT_EQ(PetrolPumpCode::instance->Pipe1pos.size(), 3u);
      EXPECT_TRUE(at(PetrolPumpCode::instance->Pipe1pos[2], {-300, -100, 0}));
      EXPECT_FLOAT_EQ(PetrolPumpCode::instance->Pipe1Rot[2], 20);
      for (GameObject* s : segments) {  // the drag pulls the hose along
        s->transform().setPosition(s->transform().position() + Vec3{500, 0, 0});
        s->transform().setRotation(-45);
      }
    }
    // Separates the two kinds of return: the tool started at world (100, 50), so Position brings
    // it back there, while LocalPosition ends at (300, 50).
    holder->transform().setAnchoredPosition(kHolder + Vec2{200, 0});  // what the tool sits on moves meanwhile
    // Read after the holder moved, so a shift passed on to the tool by its parent is already part
    // of the expected point.
    Vec3 dropped = world();
    release();
    // Longer than the smooth return takes, so both kinds of movement have ended.
    run(0.3f);

    Vec3 expected = c.position == U::CurrentPosition ? dropped
                    : c.type == P::Position          ? start
                                                     : start + Vec3{200, 0, 0};
    EXPECT_TRUE(at(world(), expected));
    EXPECT_NEAR(toolObject->transform().rotation(), 30, 0.01) << "turned back as it was picked up";
    for (int i = 0; i < static_cast<int>(segments.size()); ++i) {
      Vec3 laid{-300.0f, -200.0f + 50 * i, 0};
      // A hose that is not laid back must stay where the drag pulled it, 500 to the right and
      // turned to -45, which shows that the release left it alone.
      EXPECT_TRUE(at(segments[i]->transform().position(), c.hoseRestored ? laid : laid + Vec3{500, 0, 0}));
      EXPECT_NEAR(segments[i]->transform().rotation(), c.hoseRestored ? 10.0f * i : -45, 0.01);
    }
  }
}

TEST_F(GrageToolDragFixture, FastReturnIsThereAtOnceSmoothTakesATenthOfASecond) {
  tool->Position = Tool::OnUpPosition::StartPosition;
  frame();
  Vec3 start = world();
  // Both kinds run in the same scene, so the second drag relies on the first return having brought
  // the tool exactly to its start.
  for (Tool::Movement move : {Tool::Movement::Fast, Tool::Movement::Smooth}) {
    tool->MovetoStart = move;
    dragTo({-400, 200});
    release();
    if (move == Tool::Movement::Fast) {
      EXPECT_TRUE(at(world(), start));
    }
    // With the frame inside release this is about 0.06 s of a 0.1 s return, so a smooth one is
    // still under way. The 0.08 s that follow take it past the end.
    run(0.04f);
    if (move == Tool::Movement::Smooth) {
      EXPECT_FALSE(near(world(), start, 0.01f)) << "still on its way";
    }
    run(0.08f);
    EXPECT_TRUE(at(world(), start));
  }
}

// Clamping works in the space that Type names. With Position, world x 500 is cut to 300. With
// LocalPosition, the finger's x is 400 from the holder, cut to 300 and so world 400; y 40 is -10
// locally, within bounds, and stays.
TEST_F(GrageToolDragFixture, ClampKeepsTheToolInsideTheBoundsAtDepthZ) {
  struct Case {
    Tool::Clamping clamp;
    Tool::PositionType type;
    Vec3 afterFirst, afterSecond;  // world positions
  };
  // Bounds x 0..300, y -100..100, z -5; the holder puts local (0, 0) at world (100, 50).
  // The finger goes to world (500, 40), then 30 down.
  const Case cases[] = {
      {Tool::Clamping::Clamp, Tool::PositionType::Position, {300, 40, -5}, {300, 10, -5}},
      {Tool::Clamping::Clamp, Tool::PositionType::LocalPosition, {400, 40, -5}, {400, 10, -5}},
      {Tool::Clamping::NonClamp, Tool::PositionType::Position, {500, 40, 0}, {500, 10, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "clamp " << int(c.clamp) << " type " << int(c.type));
    TearDown();
    SetUp();
    tool->ClampType = c.clamp;
    tool->Type = c.type;
    tool->X1 = 0, tool->X2 = 300, tool->Y1 = -100, tool->Y2 = 100, tool->Z = -5;
    frame();
    dragTo({500, 40});
    EXPECT_TRUE(at(world(), c.afterFirst));
    // Moves along y alone while x is still held at its bound: the tool has to go on following the
    // free axis.
    moveTo({500, 10});
    EXPECT_TRUE(at(world(), c.afterSecond));
    release();
  }
}

TEST_F(GrageToolDragFixture, ClampWithSwappedBoundsStillClamps) {
  // X1 is above X2 and Y1 above Y2. The finger at (-500, 900) must still be cut to the nearest
  // corner, (0, 100), so the code may not rely on the first bound being the lower.
  tool->X1 = 300, tool->X2 = 0, tool->Y1 = 100, tool->Y2 = -100;
  tool->ClampType = Tool::Clamping::Clamp;
  frame();
  dragTo({-500, 900});
  EXPECT_TRUE(at(world(), {0, 100, 0}));
}

// Caught on its way home, the tool stops where it is but keeps its home: pressed again and again on the
// way, it would otherwise creep off its place, to a screen edge or under another control.
TEST_F(GrageToolDragFixture, PressDuringTheReturnStopsThereAndKeepsTheStart) {
  tool->Position = Tool::OnUpPosition::StartPosition;
  frame();
  Vec3 start = world();
  dragTo({-400, 200});
  release();
  run(0.04f);
  Vec3 caught = world();
  ASSERT_FALSE(near(caught, start, 0.01f));
  // Together with the line before, this makes sure that the tool was caught between the two ends;
  // at either end the rest of the test would prove nothing.
  ASSERT_FALSE(near(caught, {-400, 200, 0}, 0.01f));
  press(caught.xy());
  // Holds the tool for longer than the whole return, so a return that was still running would have
  // moved it.
  run(0.3f);
  EXPECT_TRUE(at(world(), caught)) << "the return stopped";
  EXPECT_TRUE(at(tool->startPosition(), start));
  moveTo({300, -300});
  release();
  run(0.3f);
  EXPECT_TRUE(at(world(), start)) << "a later return goes home";
  // At rest again, a press takes its place as the start, as always.
  press(start.xy());
  // The tool rests at its old start, so taking the present place as the new start gives the same
  // point.
  EXPECT_TRUE(at(tool->startPosition(), start));
  release();
}

// The pulse waits two seconds, grows for one and shrinks for one. Animbool gives a peak of 1.3 and
// scale 1 a peak of 1.1; with neither set the size never changes.
TEST_F(GrageToolDragFixture, IdlePulseOnStart) {
  struct Case {
    bool animbool;
    int scale;
    float peak;
  };
  for (const Case& c : {Case{true, 0, 1.3f}, Case{false, 1, 1.1f}, Case{false, 0, 1.0f}}) {
    SCOPED_TRACE(::testing::Message() << "Animbool " << c.animbool << " scale " << c.scale);
    TearDown();
    SetUp();
    tool->Animbool = c.animbool;
    tool->scale = c.scale;
    run(2.0f);
    EXPECT_TRUE(at(scaleOf(), {1, 1, 1})) << "waits two seconds";
    run(1.0f);
    // Only a pulsing tool has its z scale driven to 0 at the peak; the still one keeps 1 on all
    // axes. The wider tolerance allows for a frame more or less around the peak.
    EXPECT_TRUE(at(scaleOf(), {c.peak, c.peak, c.peak == 1.0f ? 1.0f : 0.0f}, 0.03f)) << "flat: z goes to 0";
    run(1.0f);
    EXPECT_TRUE(at(scaleOf(), {1, 1, 1}, 0.03f)) << "and back";
  }
}

TEST_F(GrageToolDragFixture, PressKeepsThePulsedScaleAndReleasePulsesDownTo09) {
  tool->Animbool = true;
  // Half a second into the growth, so the scale is strictly between 1 and the peak of 1.3. The two
  // checks below confirm that before the press.
  run(2.5f);
  Vec3 mid = scaleOf();
  ASSERT_GT(mid.x, 1.05f);
  ASSERT_LT(mid.x, 1.25f);
  press(world().xy());
  // Long enough for the pulse to have reached its peak and come back, had the press not stopped
  // it.
  run(2.0f);
  EXPECT_TRUE(at(scaleOf(), mid)) << "the pulse stopped where it was";
  release();
  // The same three seconds that bring the idle pulse to its first peak. The target is the fixed
  // size 0.9, not a share of the scale at which the press froze the tool.
  run(3.0f);
  EXPECT_TRUE(at(scaleOf(), {0.9f, 0.9f, 0}, 0.03f));
}

// Two controllers implement HintHands and both must be called, so the tool may not stop at the
// first it finds. The third only has a method of the same name and fails the test if it is called.
TEST_F(GrageToolDragFixture, EveryPressHidesTheHintHandsOfEachControllerThatHasThem) {
  auto* first = scene.createObject("Garage")->addComponent<ToolHintProbe>();
  auto* second = scene.createObject("Selection")->addComponent<ToolHintProbe>();
  scene.createObject("Level3")->addComponent<ToolNoHintsProbe>();
  frame();
  press(world().xy());
  release();
  EXPECT_EQ(first->calls, 1);
  EXPECT_EQ(second->calls, 1);

  first->gameObject().destroy();
  // Lets the destroyed controller leave the scene before the next press looks for controllers.
  frame();
  press(world().xy());
  release();
  EXPECT_EQ(second->calls, 2) << "a controller that is gone is not called";
}

// A press that finds no hint hands must still go through its other steps: the pick-up sound, the
// marker and the canvas that brings the tool forward.
TEST_F(GrageToolDragFixture, PressInASceneWithoutHintHandsDoesEverythingElse) {
  // Guards the set-up: the test means a scene whose controller has no hint hands, and the
  // fixture's default name could be changed.
  ASSERT_EQ(engine.scenes().activeSceneName(), "Level3");
  scene.createObject("Controller")->addComponent<ToolNoHintsProbe>();
  GameObject* marker = scene.createObject("Marker", canvasObject);
  marker->setActive(false);
  tool->Indicate = Tool::Indicator::Yes;
  tool->IndicatorImg = marker;
  frame();
  dragTo({0, 0});
  EXPECT_TRUE(sm->effectSource->isPlaying()) << "pick-up sound";
  EXPECT_TRUE(marker->activeSelf());
  // The tool gets a Canvas of its own while held, which is how it is drawn in front.
  EXPECT_NE(toolObject->getComponent<Canvas>(), nullptr);
  release();
  EXPECT_FALSE(marker->activeSelf());
}

TEST_F(GrageToolDragFixture, PressInLevel1HidesThatMissionsHintHands) {
  // The name is read in SetUp, so it is changed first and the fixture rebuilt; otherwise the
  // active scene would still be Level3.
  sceneName = "Level1";
  TearDown();
  SetUp();
  auto* level = scene.createObject("Level")->addComponent<Level1Script>();
  for (const char* name : {"DoorHand", "HoseHand"})
    level->HandIndications.push_back(scene.createObject(name));
  frame();
  // Makes sure that the controller built here is the one its static instance points to, before the
  // press is judged by its hands.
  ASSERT_EQ(Level1Script::instance, level);
  press(world().xy());
  for (GameObject* hand : level->HandIndications) EXPECT_FALSE(hand->activeSelf()) << hand->name;
  release();
}

TEST_F(GrageToolDragFixture, HeldToolIsDrawnAndTouchedInFrontOnlyWhileHeld) {
  GameObject* cover = image("Cover", kHolder + Vec2{100, 0}, {150, 150});  // a later sibling, overlapping
  frame();
  // The tool is centred at x 100 and the cover at 200, both 150 wide, so x 150 lies on both. Who
  // answers a touch there shows which one is in front.
  Vec2 overlap = kHolder + Vec2{50, 0};
  ASSERT_EQ(engine.input().raycast(px(overlap)), cover);
  EXPECT_EQ(toolObject->getComponent<Canvas>(), nullptr);

  // Pressed at x 50, left of where the cover begins at 125, so the finger reaches the tool and not
  // the cover.
  press(kHolder - Vec2{50, 0});
  Canvas* front = toolObject->getComponent<Canvas>();
  ASSERT_NE(front, nullptr);
  EXPECT_TRUE(front->overrideSorting);
  EXPECT_EQ(front->sortingOrder, 100);
  EXPECT_EQ(front->sortingLayer, "Drag");
  EXPECT_EQ(engine.input().raycast(px(overlap)), toolObject);

  // A real move, because the tool lets touches through while it is dragged.
  moveTo(kHolder + Vec2{-50, 60});
  auto* group = toolObject->getComponent<CanvasGroup>();
  EXPECT_FALSE(group->blocksRaycasts) << "a drop area under the finger can take touches";
  release();
  EXPECT_TRUE(group->blocksRaycasts);
  EXPECT_EQ(toolObject->getComponent<Canvas>(), nullptr);
  // Checked again a frame later, so that a canvas that was put back or left over would be seen.
  frame();
  EXPECT_EQ(toolObject->getComponents<Canvas>().size(), 0u);

  // With isFront off the press still picks the tool up but adds no canvas.
  tool->isFront = false;
  press(world().xy());
  EXPECT_EQ(toolObject->getComponent<Canvas>(), nullptr);
  release();
}

// With Pivot the press moves the tool so that its pivot is under the finger; with AnyWhere the
// tool stays and keeps its offset from the finger. In both cases later moves shift it by as much
// as the finger.
TEST_F(GrageToolDragFixture, GrabAtThePivotPutsTheToolUnderTheFinger) {
  const std::pair<Tool::GrabPoint, bool> cases[] = {{Tool::GrabPoint::Pivot, true},
                                                    {Tool::GrabPoint::AnyWhere, false}};
  for (auto [grab, snaps] : cases) {
    SCOPED_TRACE(int(grab));
    TearDown();
    SetUp();
    tool->GrabArea = grab;
    // A depth other than 0 shows that the tool keeps its z when it is grabbed and dragged.
    toolObject->transform().setLocalPosition({0, 0, 7});
    frame();
    // Off the pivot by (40, -30), which is world (140, 20): Pivot puts the tool there, AnyWhere
    // leaves it at (100, 50).
    Vec2 finger = kHolder + Vec2{40, -30};
    press(finger);
    EXPECT_TRUE(at(world(), snaps ? Vec3{finger, 7} : Vec3{kHolder, 7}));
    moveTo(finger + Vec2{100, 100});
    EXPECT_TRUE(at(world(), (snaps ? Vec3{finger, 7} : Vec3{kHolder, 7}) + Vec3{100, 100, 0}))
        << "follows the finger in canvas units";
    release();
  }
}

/// The garage controller with each vehicle's effect objects.
class GrageToolDragGarageFixture : public GrageToolDragFixture {
 protected:
  void SetUp() override {
    GrageToolDragFixture::SetUp();
    // Table tests run SetUp again on the same fixture. Without this the lists would still begin
    // with pointers into the scene that was torn down, and index v would no longer be vehicle v.
    rings.clear(), liquids.clear(), waters.clear(), soaps.clear();
    garage = scene.createObject("Garage")->addComponent<GrageScript>();
    for (int v = 0; v < 4; ++v) {
      // The first vehicle's objects have no digit and the others count from 2, so v = 1 gives
      // "BlourRound2". The lists use v itself, from 0.
      std::string digit = v ? std::to_string(v + 1) : "";
      GameObject* ring = preset(scene.createObject("BlourRound" + digit, canvasObject), "BlourRing");
      GameObject* liquid = preset(
          preset(scene.createObject("LiquidGunBack" + digit, canvasObject), "DustCleanIn"), "DustCleanOut");
      GameObject* water =
          preset(preset(scene.createObject("WaterGunBack" + digit, canvasObject), "WaterIn"), "WaterOut");
      GameObject* soap = scene.createObject("SoapCleanerColliderObj" + digit, canvasObject);
      // Off at rest, so a trigger found enabled was switched on by the press.
      soap->addComponent<BoxCollider>()->setEnabled(false);
      rings.push_back(ring), liquids.push_back(liquid), waters.push_back(water), soaps.push_back(soap);
    }
    garage->BlourRound = rings[0], garage->BlourRound2 = rings[1], garage->BlourRound3 = rings[2],
    garage->BlourRound4 = rings[3];
    garage->LiquidGunBack = liquids[0], garage->LiquidGunBack2 = liquids[1],
    garage->LiquidGunBack3 = liquids[2], garage->LiquidGunBack4 = liquids[3];
    garage->WaterGunBack = waters[0], garage->WaterGunBack2 = waters[1], garage->WaterGunBack3 = waters[2],
    garage->WaterGunBack4 = waters[3];
    garage->SoapCleanerColliderObj = soaps[0], garage->SoapCleanerColliderObj2 = soaps[1],
    garage->SoapCleanerColliderObj3 = soaps[2], garage->SoapCleanerColliderObj4 = soaps[3];
    animator = toolObject->addComponent<Animator>();
    // Starts off for the same reason as the triggers: the tests read whether a press turned it on.
    animator->setEnabled(false);
  }

  // Adds one scale animation and returns the same object, so calls can be nested to put two on it,
  // one for the press and one for the release. It does not play by itself, and its 5 seconds
  // outlast a hold, so isPlaying shows what the tool did.
  static GameObject* preset(GameObject* o, const char* id) {
    auto* p = o->addComponent<PresetAnimation>();
    p->id = id;
    p->animationType = PresetAnimation::Type::Scale;
    p->endValue = {2, 2, 1};
    p->duration = 5;
    p->autoPlay = false;
    return o;
  }
  static bool playing(GameObject* o, const char* id) {
    // Looks for the animation by id, since an object can carry two. An id that is not there counts
    // as not playing.
    for (auto* p : o->getComponents<PresetAnimation>())
      if (p->id == id) return p->isPlaying();
    return false;
  }
  // The state of the four triggers in vehicle order, so one comparison shows both that the right
  // one is on and that the others are off.
  std::vector<bool> soapTriggers() {
    std::vector<bool> out;
    for (GameObject* s : soaps) out.push_back(s->getComponent<BoxCollider>()->enabled());
    return out;
  }

  GrageScript* garage = nullptr;
  Animator* animator = nullptr;
  std::vector<GameObject*> rings, liquids, waters, soaps;
};

TEST_F(GrageToolDragGarageFixture, SoapCleanersTriggerIsLiveOnlyWhileHeld) {
  using L = Tool::LevelWork;
  // Pairs a Level with the index of its vehicle in the fixture's lists; -1 means that no vehicle's
  // trigger, animation or loop may react.
  const std::pair<L, int> cases[] = {
      {L::Grage, 0}, {L::CarLoader, 1}, {L::WaterBoad, 2}, {L::Plane, 3}, {L::NoNeed, -1}};
  for (auto [level, vehicle] : cases) {
    SCOPED_TRACE(int(level));
    TearDown();
    SetUp();
    // The effect is chosen by the object's name, so the tool is renamed before the scene starts.
    toolObject->name = "SoapCleaner";
    tool->Level = level;
    frame();
    const std::vector<bool> rest(4, false);
    EXPECT_EQ(soapTriggers(), rest);
    dragTo({0, 0});
    std::vector<bool> held = rest;
    // For CarLoader the expected list is off, on, off, off; for NoNeed it stays all off.
    if (vehicle >= 0) held[vehicle] = true;
    EXPECT_EQ(soapTriggers(), held);
    EXPECT_EQ(animator->enabled(), vehicle >= 0);
    EXPECT_EQ(sm->loopSource->isPlaying(), vehicle >= 0);
    release();
    EXPECT_EQ(soapTriggers(), rest);
    EXPECT_FALSE(animator->enabled());
    EXPECT_FALSE(sm->loopSource->isPlaying());
  }
}

// The same tool is renamed for each case, and its name decides which clip loops, which effect
// plays and whether it animates. After the release the loop and the animator are off, and the
// effect either changes to its second animation or is paused.
TEST_F(GrageToolDragGarageFixture, CleaningToolsRunTheirVehiclesEffectWhileHeld) {
  // The values index the sets array below, so their order must match it; None is never used as an
  // index.
  enum Effect { None = -1, Ring, LiquidGun, WaterGun };
  struct Case {
    const char* name;
    Effect effect;
    const char* loop;        // clip on the loop source while held, "" for none
    const char* pressedId;   // preset playing while held
    const char* releasedId;  // preset playing after release, "" when the pressed one is paused
    bool animates;
  };
  const Case cases[] = {
      {"Blour", Ring, "BlowerSound", "BlourRing", "", false},
      {"DustRemoverGun", LiquidGun, "DryerSound", "DustCleanIn", "DustCleanOut", false},
      {"WaterGunGun", WaterGun, "WaterShowerSound", "WaterIn", "WaterOut", false},
      {"PolishBrush", None, "PolishRemoverSound", "", "", true},
      {"Spanner", None, "", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    toolObject->name = c.name;
    tool->Level = Tool::LevelWork::CarLoader;  // the second vehicle's objects
    frame();
    dragTo({0, 0});
    EXPECT_EQ(sm->loopSource->clipName(), c.loop);
    EXPECT_EQ(animator->enabled(), c.animates);
    std::vector<GameObject*>* sets[] = {&rings, &liquids, &waters};
    // Index 1 is the second vehicle, to match Level CarLoader above. Index 0 is then checked to
    // stay still, which a tool that always used the first vehicle would fail.
    GameObject* effect = c.effect == None ? nullptr : (*sets[c.effect])[1];
    if (effect) {
      EXPECT_TRUE(playing(effect, c.pressedId));
      EXPECT_FALSE(playing((*sets[c.effect])[0], c.pressedId)) << "the fire truck's objects stay still";
    }
    release();
    EXPECT_FALSE(sm->loopSource->isPlaying());
    EXPECT_FALSE(animator->enabled());
    // An effect with a second animation must now be playing that one, as DustCleanOut follows
    // DustCleanIn. The ring has none, so there the pressed animation itself must have stopped.
    if (effect && *c.releasedId) {
      EXPECT_TRUE(playing(effect, c.releasedId));
    }
    if (effect && !*c.releasedId) {
      EXPECT_FALSE(playing(effect, c.pressedId)) << "paused";
    }
  }
}

TEST_F(GrageToolDragFixture, EveryReleaseStopsAllThreeLoops) {
  frame();
  dragTo({0, 0});
  // All three start after the press, so the release has to stop loops that the tool did not start
  // itself.
  sm->PlayLoop(sm->FireSound);  // loops the scene started for its own reasons
  sm->PlayOtherLoop1(sm->DryerSound);
  sm->PlayOtherLoop2(sm->Soap);
  release();
  EXPECT_FALSE(sm->loopSource->isPlaying());
  EXPECT_FALSE(sm->OtherloopSource1->isPlaying());
  EXPECT_FALSE(sm->OtherloopSource2->isPlaying());
}

TEST_F(GrageToolDragFixture, ParticlePlaysWhileHeld) {
  // The emitter is given to the tool through _ParticlePlay, and _ObjectParticle must be Yes for
  // the tool to use it.
  auto* particle = scene.createObject("Sparkle", toolObject)->addComponent<ParticleEmitter>();
  tool->_ObjectParticle = Tool::ObjectParticle::Yes;
  tool->_ParticlePlay = particle;
  frame();
  dragTo({0, 0});
  EXPECT_TRUE(particle->isPlaying());
  release();
  EXPECT_FALSE(particle->isPlaying());
}

// Switching the tool off ends the hold but is not a release: the canvas goes, while the tool stays
// put and upright and the marker and loop carry on. The second half switches it off during a
// smooth return, which has to stop on the spot.
TEST_F(GrageToolDragFixture, DisablingWhileHeldEndsTheHoldWithoutTheReleaseSteps) {
  GameObject* marker = scene.createObject("Marker", canvasObject);
  marker->setActive(false);
  tool->Indicate = Tool::Indicator::Yes;
  tool->IndicatorImg = marker;
  tool->Position = Tool::OnUpPosition::StartPosition;
  frame();
  dragTo({-300, 100});
  // Started after the press, as a mark: a release would stop it, so hearing it later proves that
  // none took place.
  sm->PlayLoop(sm->FireSound);

  tool->setEnabled(false);
  EXPECT_EQ(toolObject->getComponent<Canvas>(), nullptr);
  // The finger is still down and now moves and lifts, yet a switched-off tool must not react to
  // either.
  moveTo({300, 300});
  release();
  run(0.3f);
  EXPECT_TRUE(at(world(), {-300, 100, 0})) << "no more drags, no return";
  EXPECT_FLOAT_EQ(toolObject->transform().rotation(), 0) << "no release: still upright";
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_TRUE(sm->loopSource->isPlaying());

  tool->setEnabled(true);
  EXPECT_TRUE(toolObject->getComponent<CanvasGroup>()->blocksRaycasts) << "the drag's pass-through is undone";
  // This press takes (-300, 100) as the start, so the return now leads from (200, 0) to there.
  dragTo({200, 0});
  release();
  run(0.04f);
  tool->setEnabled(false);  // mid-return: the return stops
  Vec3 stopped = world();
  run(0.3f);
  EXPECT_TRUE(at(world(), stopped));
  // A still tool alone could mean that the return had finished, so the tween is checked to be gone
  // and, below, the tool to be short of its start.
  EXPECT_FALSE(Tweens::isTweening(toolObject->transform()));
  EXPECT_FALSE(near(stopped, {-300, 100, 0}, 0.01f));
}

// Needs no scene: it asks the class registry for the fields and parses their option names as scene
// files write them. The spellings, "Thired" and "WaterBoad" among them, are part of that format,
// so renaming one here or in an enum would no longer match the scenes that use it.
TEST(GrageToolDragFields, SceneFilesNameTheOptionsByTheirValueNames) {
  struct Case {
    const char* className;
    const char* field;
    const char* valueName;
    int value;
  };
  // The number belongs to the enum and not to the word: "Thired" is 3 for _handlingPipe, but 2 for
  // _petrolWork.
  const Case cases[] = {
      {"GrageToolDrag", "_handlingPipe", "Thired", 3},
      {"GrageToolDrag", "_ObjectParticle", "Yes", 1},
      {"GrageToolDrag", "Indicate", "Yes", 1},
      {"GrageToolDrag", "GrabArea", "Pivot", 1},
      {"GrageToolDrag", "MovetoStart", "Fast", 1},
      {"GrageToolDrag", "ClampType", "NonClamp", 1},
      {"GrageToolDrag", "Position", "StartPosition", 1},
      {"GrageToolDrag", "Type", "LocalPosition", 1},
      {"GrageToolDrag", "Level", "WaterBoad", 3},
      {"GrageToolDrag", "Level", "Plane", 4},
      {"PlaceAreaIdScript", "placeAreaWork", "Tenth", 9},
      {"PlaceAreaIdScript", "placeAreaWork", "Fifth", 4},
      {"PlaceAreaIdScript", "_uniFormPlace", "Forth", 3},
      {"PlaceAreaIdScript", "_petrolWork", "Thired", 2},
  };
  for (const Case& c : cases) {
    const ClassInfo* info = ClassRegistry::get().find(c.className);
    ASSERT_NE(info, nullptr) << c.className;
    const FieldInfo* f = info->field(c.field);
    ASSERT_NE(f, nullptr) << c.field;
    // The checks for null come first because the next line goes through all three lookups.
    ASSERT_NE(f->enumInfo(), nullptr) << c.field;
    EXPECT_EQ(f->enumInfo()->parse(c.valueName), c.value) << c.field << " " << c.valueName;
  }
  for (const char* field : {"EnableIndicator", "IndicatorImg", "IndicatorImg2", "X1", "X2", "Y1", "Y2", "Z",
                            "canvas", "isFront", "Animbool", "scale", "_ParticlePlay"})
    EXPECT_NE(ClassRegistry::get().find("GrageToolDrag")->field(field), nullptr) << field;
  EXPECT_TRUE(Tool{}.isFront) << "tools come to the front unless told otherwise";
}

// Fixes the moment at which listeners are told. On a press it is after the tool turns upright but
// before it jumps to the finger; on a release it is after it turned back and the loops stopped,
// but before it returns. Listeners may rely on those states.
TEST_F(GrageToolDragFixture, PressAndReleaseAreAnnouncedToTheScenesListeners) {
  auto* listener = scene.createObject("Pump")->addComponent<ToolListenerProbe>();
  // Pivot with a finger off the pivot makes the order visible: the tool is at (100, 50) before the
  // grab and at (140, 20) after it.
  tool->GrabArea = Tool::GrabPoint::Pivot;
  tool->Position = Tool::OnUpPosition::StartPosition;
  // A fast return ends within the release, so a call made after it would report the start and not
  // (300, -200).
  tool->MovetoStart = Tool::Movement::Fast;
  frame();
  Vec3 start = world();
  Vec2 finger = kHolder + Vec2{40, -30};
  press(finger);
  moveTo({300, -200});
  sm->PlayLoop(sm->FireSound);
  release();
  // Exactly one call for the press and one for the release; the move between them adds none.
  // Checked first, as the lines below index the list.
  ASSERT_EQ(listener->heard.size(), 2u);
  const auto& pressed = listener->heard[0];
  EXPECT_TRUE(pressed.pressed);
  EXPECT_EQ(pressed.tool, tool);
  EXPECT_FLOAT_EQ(pressed.rotation, 0) << "after the tool stands upright";
  EXPECT_TRUE(at(pressed.position, start)) << "before it is grabbed at its pivot";
  const auto& released = listener->heard[1];
  EXPECT_FALSE(released.pressed);
  EXPECT_NEAR(released.rotation, 30, 0.01) << "after it turned back";
  EXPECT_FALSE(released.loopPlaying) << "after every loop stopped";
  EXPECT_TRUE(at(released.position, {300, -200, 0})) << "before it jumps back";
  EXPECT_TRUE(at(world(), start));
}

// The slimmer drag of fitted parts: its place shows the real picture, animates and is armed only
// while the part is held; it is drawn at order 20, and its release stops no loop sound.
TEST_F(GrageToolDragFixture, APartsPlaceIsArmedOnlyWhileThePartIsHeld) {
  GameObject* place = image("Place", {-300, -100}, {150, 150});
  place->getComponent<Image>()->sprite = {"part_siren_outline"};
  auto* glow = place->addComponent<Animator>();
  glow->setEnabled(false);
  auto* trigger = place->addComponent<BoxCollider>();
  // Trigger and animator start off and the place shows the outline, so each change below comes
  // from picking the part up.
  trigger->setEnabled(false);
  GameObject* partObject = image("Part", {300, -100}, {150, 150});
  partObject->addComponent<CanvasGroup>();
  auto* part = partObject->addComponent<TruckToolsDragScript>();
  part->canvas = canvas;
  part->ClampType = DraggableTool::Clamping::NonClamp;
  part->Indicate = DraggableTool::Indicator::Yes;
  part->IndicationObj = place;
  part->ShadowImage = {"part_siren_outline"};
  part->ActualImage = {"part_siren"};
  frame();
  sm->PlayLoop(sm->FireSound);  // a loop the scene plays for its own reasons

  // Tap-to-place on: a press and release without moving lifts the part, its place armed, until a
  // tap elsewhere puts it down.
  press({300, -100});
  // The finger is up again, yet the part counts as held: the real picture shows and the trigger is
  // on.
  release();
  EXPECT_EQ(place->getComponent<Image>()->sprite.name, "part_siren");
  EXPECT_TRUE(trigger->enabled());
  // A point away from both the part and its place, so the tap puts the part down without fitting
  // it.
  press({300, 400});
  release();
  EXPECT_EQ(place->getComponent<Image>()->sprite.name, "part_siren_outline");
  EXPECT_FALSE(trigger->enabled());

  // The tap mode above ran without this setting, so it is on by default. With 1 stored, a release
  // ends the hold at once.
  SavedPrefs::setInt(SoundSetting::kTapPref, 1);  // off: pure drag
  press({300, -100});
  EXPECT_EQ(place->getComponent<Image>()->sprite.name, "part_siren");
  EXPECT_TRUE(glow->enabled());
  EXPECT_TRUE(trigger->enabled());
  Canvas* front = partObject->getComponent<Canvas>();
  ASSERT_NE(front, nullptr);
  // Uses the script's own constant, which differs from the order 100 of the garage tools.
  EXPECT_EQ(front->sortingOrder, TruckToolsDragScript::kFrontOrder);
  EXPECT_EQ(front->sortingLayer, "Drag");
  release();

  EXPECT_EQ(place->getComponent<Image>()->sprite.name, "part_siren_outline");
  EXPECT_FALSE(glow->enabled());
  EXPECT_FALSE(trigger->enabled());
  EXPECT_EQ(partObject->getComponent<Canvas>(), nullptr);
  // The loop has been playing since before the first press, so it has come through both ways of
  // holding the part. A GrageToolDrag would have stopped it at its release.
  EXPECT_TRUE(sm->loopSource->isPlaying()) << "a part's release leaves the scene's loop alone";
}
