/*
 * Plays JSON clips on an Animator and checks what they do to transforms, colours, sprites, active
 * flags and recorded event calls. Tests hand their clips to an animator on a shared root object
 * before time moves, then step whole engine frames, or a single advance() where the exact sample
 * time matters. Event methods are called by name on a sink component that logs them in order, and
 * some of those methods change the animator while it is still advancing. Three parameterised
 * suites cover event timing, key interpolation and the messages of check(); the single tests cover
 * pausing, hiding, clip switching and child paths.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/canvas/Graphic.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"

using namespace engine;
using nlohmann::json;

namespace {

/// Receives animation events the way a scene's event-target behaviour does.
class AnimEventSink : public Behaviour {
 public:
  // Kept in firing order, so a test can compare the whole sequence and see that a call is missing,
  // not just count calls.
  std::vector<std::string> calls;
  void Ping() { calls.push_back("Ping"); }
  // The argument goes into the recorded text, so "Hit 7" shows both that the method ran and that
  // the clip's "arg" reached it as an int.
  void Hit(int n) { calls.push_back("Hit " + std::to_string(n)); }
  // Sets the speed to zero from inside the event call, while the animator is part way through a
  // frame. The freezing test depends on this taking effect at the event's time and not at the end
  // of the frame.
  void Freeze() {
    calls.push_back("Freeze");
    gameObject().getComponent<Animator>()->speed = 0;
  }
  // Disables the animator from inside its own event call, so events still due in the same frame
  // must be dropped.
  void Off() {
    calls.push_back("Off");
    gameObject().getComponent<Animator>()->setEnabled(false);
  }
  // Compares whole strings: count("Hit") does not include "Hit 7".
  int count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
};

// Gives an object a colour for the alpha and color tracks to write to, and paints nothing.
class AnimTestGraphic : public Graphic {
 public:
  void paint(Painter&) override {}
};

/// Stands in for an image: a component that declares a sprite field.
class AnimTestImage : public Component {
 public:
  Sprite sprite;
};

}  // namespace

// Clips refer to event methods by string, so a method has to be registered here under the name the
// JSON uses before a clip can call it.
RESCUE_CLASS(AnimEventSink) {
  c.method("Ping", &AnimEventSink::Ping);
  c.method("Hit", &AnimEventSink::Hit);
  c.method("Freeze", &AnimEventSink::Freeze);
  c.method("Off", &AnimEventSink::Off);
}
RESCUE_CLASS(AnimTestGraphic) {}
// The sprite is registered under "sprite", the same word the track uses as its property.
RESCUE_CLASS(AnimTestImage) { c.field("sprite", &AnimTestImage::sprite); }

class AnimatorTest : public ::testing::Test {
 protected:
  // Time and Log keep static state shared by the whole process. Without the reset, messages logged
  // by an earlier test would be counted by the tests that expect exactly one.
  void SetUp() override {
    Time::reset();
    Log::setQuiet(true);
    Log::clearHistory();
    // The name is part of expected messages such as "Truck: Animator: clip 'Open'", so renaming
    // the object breaks those tests.
    root = engine.scene().createObject("Truck");
    sink = root->addComponent<AnimEventSink>();
  }
  void TearDown() override { Log::setQuiet(false); }

  // Puts the animator on root and fills it before any frame runs. With a single clip the default
  // can stay empty and that clip plays; check() reports an empty default when there are several
  // clips.
  Animator* animate(json clips, std::string defaultClip = "") {
    auto* a = root->addComponent<Animator>();
    a->clips = std::move(clips);
    a->defaultClip = std::move(defaultClip);
    return a;
  }
  // Steps frames of equal length, so run(10, 0.1f) moves the clock by about 1 s. The sum carries
  // float rounding, which is why most time checks allow a tolerance.
  void run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine.frame(dt);
  }

  // gtest builds a new fixture object for each test, so each one starts with its own engine and
  // scene. The two pointers below refer to objects made through that scene and are not deleted
  // here.
  Engine engine;
  GameObject* root = nullptr;
  AnimEventSink* sink = nullptr;
};

// One clip with one event, and the number of calls expected after frames * dt * speed seconds of
// clip time. The name becomes part of the test name, so it may hold only letters, digits and
// underscores.
struct EventCase {
  const char* name;
  bool loop;
  float length, eventTime, speed, dt;
  int frames;
  int expected;
};

class AnimatorEventTest : public AnimatorTest, public ::testing::WithParamInterface<EventCase> {};

// Checks the total number of calls as well as the "Hit 7" count, so an extra call with another
// argument would also fail.
TEST_P(AnimatorEventTest, FiresOncePerPass) {
  const EventCase& c = GetParam();
  Animator* a = animate({{"Open",
                          {{"length", c.length},
                           {"loop", c.loop},
                           {"events", {{{"time", c.eventTime}, {"method", "Hit"}, {"arg", 7}}}}}}});
  // Set before the first frame because the SpeedZero case has its event at time 0, which must not
  // fire while the clip stands still.
  a->speed = c.speed;
  run(c.frames, c.dt);
  EXPECT_EQ(sink->count("Hit 7"), c.expected);
  EXPECT_EQ(sink->calls.size(), static_cast<size_t>(c.expected));
}

// Looping runs 2.6 s and passes 0.5, 1.5 and 2.5, hence 3. AtLoopWrap runs 3.5 s and wraps at 1, 2
// and 3. DoubleSpeed covers 5.2 s of clip time and passes 0.5 to 4.5, hence 5.
// SeveralPassesInOneFrame covers 3 s of a 0.25 s clip, which is 12 passes, with more than one pass
// in a frame. The looping totals end clear of an event time, so rounding in the frame sum cannot
// change a count.
INSTANTIATE_TEST_SUITE_P(Passes, AnimatorEventTest,
                         ::testing::Values(EventCase{"OneShot", false, 1, 0.5f, 1, 0.1f, 30, 1},
                                           EventCase{"OneShotJumpedOver", false, 1, 0.5f, 1, 0.3f, 10, 1},
                                           EventCase{"EventAtTheEnd", false, 1, 1, 1, 0.1f, 30, 1},
                                           EventCase{"Looping", true, 1, 0.5f, 1, 0.1f, 26, 3},
                                           EventCase{"AtLoopWrap", true, 1, 1, 1, 0.1f, 35, 3},
                                           EventCase{"AtLoopStart", true, 1, 0, 1, 0.1f, 25, 3},
                                           EventCase{"SeveralPassesInOneFrame", true, 0.25f, 0.1f, 1, 0.3f,
                                                     10, 12},
                                           EventCase{"DoubleSpeed", true, 1, 0.5f, 2, 0.1f, 26, 5},
                                           EventCase{"SpeedZero", true, 1, 0, 0, 0.1f, 30, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The needle turns 90 degrees in 2 s, so at the first event, a quarter of the way, it stands at
// -22.5.
TEST_F(AnimatorTest, FreezingEventHoldsTheFrameAndDoesNotRepeatOnResume) {
  Animator* a = animate(
      {{"Needle",
        {{"tracks", {{{"property", "rotationZ"}, {"keys", {{0, 0}, {2, -90}}}}}},
         {"events", {{{"time", 0.5}, {"method", "Freeze"}}, {{"time", 1.5}, {"method", "Freeze"}}}}}}});
  // Ten frames would reach 1.0 s, but the event at 0.5 sets the speed to zero and the remaining
  // frames leave the clip there.
  run(10, 0.1f);
  EXPECT_FLOAT_EQ(a->time(), 0.5f) << "frozen at the event's own moment";
  EXPECT_NEAR(root->transform().localEulerAngles().z, -22.5f, 1e-3);
  a->speed = 1;  // the next tap resumes the animation
  // Goes from 0.5 to about 1.0, short of the second event at 1.5, so a second call here could only
  // be the first event repeating. The next ten frames would reach 2.0 but are held at 1.5.
  run(5, 0.1f);
  EXPECT_EQ(sink->count("Freeze"), 1) << "the first freeze must not fire again on resume";
  run(10, 0.1f);
  EXPECT_EQ(sink->count("Freeze"), 2);
  EXPECT_FLOAT_EQ(a->time(), 1.5f);
}

// A single frame of 0.3 s crosses both events, at 0.1 and 0.2. Shorter frames would put them in
// separate frames and would not test the dispatch inside one frame.
TEST_F(AnimatorTest, EventThatDisablesTheAnimatorStopsLaterEventsOfTheFrame) {
  Animator* a = animate(
      {{"Open", {{"events", {{{"time", 0.1}, {"method", "Off"}}, {{"time", 0.2}, {"method", "Ping"}}}}}}});
  engine.frame(0.3f);
  EXPECT_EQ(sink->calls, (std::vector<std::string>{"Off"}));
  EXPECT_FALSE(a->enabled());
}

// One track sampled at one time. The tracks have no path, so they act on the animator's own
// object.
struct SampleCase {
  const char* name;
  json track;
  float time;
  std::vector<float> expected;  // x, y, z or a single value, or r, g, b, a
};

class AnimatorSampleTest : public AnimatorTest, public ::testing::WithParamInterface<SampleCase> {};

// Returns as many numbers as the property has channels. Names not listed fall through to the
// colour, and both alpha and colour need a Graphic on the object because the pointer is used
// unchecked.
std::vector<float> readBack(GameObject& o, const std::string& property) {
  RectTransform& t = o.transform();
  if (property == "localPosition") return {t.localPosition().x, t.localPosition().y, t.localPosition().z};
  if (property == "anchoredPosition") return {t.anchoredPosition().x, t.anchoredPosition().y};
  if (property == "rotationZ") return {t.localEulerAngles().z};
  if (property == "localScale") return {t.localScale().x, t.localScale().y, t.localScale().z};
  Color c = o.getComponent<Graphic>()->color;
  if (property == "alpha") return {c.a};
  return {c.r, c.g, c.b, c.a};
}

// Calls advance() once instead of running frames, so the clip is sampled at exactly the given
// time. The clip lasts 10 s, so a sample after the last key is still inside the clip.
TEST_P(AnimatorSampleTest, InterpolatesKeys) {
  const SampleCase& c = GetParam();
  root->addComponent<AnimTestGraphic>();
  // A z other than 0 shows whether a position key with two numbers leaves z alone.
  root->transform().setLocalPosition({0, 0, 5});
  Animator* a = animate({{"Clip", {{"length", 10}, {"tracks", {c.track}}}}});
  a->advance(c.time);
  std::vector<float> got = readBack(*root, c.track["property"]);
  // Stops here on a size mismatch, since the loop below indexes both lists with the same counter.
  ASSERT_EQ(got.size(), c.expected.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-4) << "channel " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AnimatorSampleTest,
    ::testing::Values(
        SampleCase{"LinearMidway",
                   {{"property", "localPosition"}, {"keys", {{0, {0, 0}}, {2, {100, -40}}}}},
                   0.5f,
                   {25, -10, 5}},
        SampleCase{"KeepsZWhenNotGiven",
                   {{"property", "localPosition"}, {"keys", {{0, {0, 0}}, {1, {10, 10}}}}},
                   1,
                   {10, 10, 5}},
        SampleCase{"BeforeFirstKey",
                   {{"property", "anchoredPosition"}, {"keys", {{1, {3, 4}}, {2, {5, 6}}}}},
                   0.5f,
                   {3, 4}},
        SampleCase{"AfterLastKey", {{"property", "rotationZ"}, {"keys", {{0, 0}, {1, 360}}}}, 3, {360}},
        SampleCase{
            "FullTurnIsNotShortened", {{"property", "rotationZ"}, {"keys", {{0, 0}, {1, 360}}}}, 0.25f, {90}},
        SampleCase{
            "Step",
            {{"property", "rotationZ"}, {"interpolation", "step"}, {"keys", {{0, 10}, {1, 20}, {2, 30}}}},
            1.5f,
            {20}},
        SampleCase{"TrackEase",
                   {{"property", "localScale"}, {"ease", "InQuad"}, {"keys", {{0, 1}, {1, 2}}}},
                   0.5f,
                   {1.25f, 1.25f, 1}},
        SampleCase{"KeyEaseOverridesTrack",
                   {{"property", "alpha"},
                    {"ease", "InQuad"},
                    {"keys", {{{"t", 0}, {"v", 0}, {"ease", "Linear"}}, {{"t", 1}, {"v", 1}}}}},
                   0.5f,
                   {0.5f}},
        SampleCase{"HexColourKeepsAlpha",
                   {{"property", "color"}, {"keys", {{0, "#000000"}, {1, "#ff8000"}}}},
                   1,
                   {1, 128 / 255.0f, 0, 1}},
        SampleCase{"ColourWithAlpha",
                   {{"property", "color"}, {"keys", {{0, {0, 0, 0, 0}}, {1, {1, 1, 1, 1}}}}},
                   0.5f,
                   {0.5f, 0.5f, 0.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

// Paths start at the animator's object and name one child per step, separated by slashes.
TEST_F(AnimatorTest, TracksReachChildrenByPath) {
  GameObject* body = engine.scene().createObject("Body", root);
  GameObject* wheel = engine.scene().createObject("Wheel", body);
  GameObject* flag = engine.scene().createObject("Flag", body);
  // Hidden first, so the path has to resolve to an inactive object before the track can show it.
  flag->setActive(false);
  auto* image = wheel->addComponent<AnimTestImage>();
  animate({{"Drive",
            {{"tracks",
              {{{"path", "Body/Wheel"}, {"property", "rotationZ"}, {"keys", {{0, 0}, {1, -180}}}},
               {{"path", "Body/Wheel"}, {"property", "sprite"}, {"keys", {{0, "wheel_a"}, {0.4, "wheel_b"}}}},
               {{"path", "Body/Flag"}, {"property", "active"}, {"keys", {{0, false}, {0.3, true}}}}}}}}});
  // At 0.5 s the wheel is halfway to -180, and the sprite key at 0.4 and the active key at 0.3
  // have both passed.
  run(5, 0.1f);
  EXPECT_NEAR(wheel->transform().localEulerAngles().z, -90, 1e-3);
  EXPECT_EQ(image->sprite.name, "wheel_b");
  EXPECT_TRUE(flag->activeSelf()) << "an active track shows a hidden child";
  EXPECT_EQ(root->transform().localEulerAngles().z, 0) << "the animator's own object is not the wheel";
  EXPECT_EQ(body->transform().localEulerAngles().z, 0);
}

// The clip gives no length and takes it from its last key at 4 s, which is why 2 s of play is a
// normalized time of 0.5.
TEST_F(AnimatorTest, DisabledAnimatorHoldsItsPoseAndResumesWhereItStopped) {
  Animator* a =
      animate({{"Idle",
                {{"loop", true},
                 {"tracks", {{{"property", "localPosition"}, {"keys", {{0, {0, 0}}, {4, {400, 0}}}}}}},
                 {"events", {{{"time", 3}, {"method", "Ping"}}}}}}});
  // One second out of four moves x a quarter of the way to 400.
  run(10, 0.1f);
  float held = root->transform().localPosition().x;
  EXPECT_NEAR(held, 100, 1e-2);
  a->setEnabled(false);
  // Four seconds is one whole loop, so a clock that kept running would bring x back near the same
  // place. The Ping event at 3 s is there to reveal that.
  run(40, 0.1f);
  EXPECT_EQ(root->transform().localPosition().x, held);
  EXPECT_EQ(sink->count("Ping"), 0) << "a disabled animator fires no events";
  a->setEnabled(true);
  run(10, 0.1f);
  EXPECT_NEAR(root->transform().localPosition().x, 200, 1e-2) << "continues, not restarted";
  EXPECT_EQ(a->currentClip(), "Idle");
  EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4);
}

// The length of 2 s keeps the clip from ending, so a time of 0.3 means the five hidden frames were
// not counted.
TEST_F(AnimatorTest, HiddenObjectIsNotAdvanced) {
  Animator* a = animate({{"Open", {{"length", 2}}}});
  run(3, 0.1f);
  root->setActive(false);
  run(5, 0.1f);
  EXPECT_NEAR(a->time(), 0.3f, 1e-4);
}

TEST_F(AnimatorTest, PlaySwitchesClipFromItsStart) {
  Animator* a = animate({{"Idle", {{"loop", true}, {"length", 1}}},
                         {"Wave", {{"length", 1}, {"events", {{{"time", 0}, {"method", "Ping"}}}}}}},
                        "Idle");
  run(5, 0.1f);
  EXPECT_EQ(a->currentClip(), "Idle");
  // Idle is at 0.5 s here. One frame later the time is 0.1 and not 0.6, and an event at time 0
  // fires in that first frame.
  a->play("Wave");
  run(1, 0.1f);
  EXPECT_EQ(a->currentClip(), "Wave");
  EXPECT_NEAR(a->time(), 0.1f, 1e-4);
  EXPECT_EQ(sink->count("Ping"), 1);
  // An unknown name logs a message and leaves the current clip playing.
  a->play("Nope");
  EXPECT_EQ(a->currentClip(), "Wave");
  EXPECT_EQ(Log::countContaining("no clip 'Nope'"), 1);
  // Two more seconds run past the 1 s length of Wave, which does not loop, so it finishes and
  // stays at its end.
  run(20, 0.1f);
  EXPECT_TRUE(a->finished());
  EXPECT_FLOAT_EQ(a->normalizedTime(), 1);
}

// The clips are raw JSON because some cases have the wrong shape altogether, such as an array in
// place of an object.
struct CheckCase {
  const char* name;
  json clips;
  std::string defaultClip;
  std::string expected;  // "" or a part of the message
};

class AnimatorCheckTest : public AnimatorTest, public ::testing::WithParamInterface<CheckCase> {};

// Builds a Truck with a child Door that has a graphic but no sprite, and calls check() without
// running a frame, so problems must be found from the content and the scene alone.
TEST_P(AnimatorCheckTest, ReportsBadClips) {
  const CheckCase& c = GetParam();
  engine.scene().createObject("Door", root)->addComponent<AnimTestGraphic>();
  Animator* a = animate(c.clips, c.defaultClip);
  std::string message = a->check();
  // An empty string is found in any text, so the valid case needs an exact comparison instead of
  // find().
  if (c.expected.empty())
    EXPECT_EQ(message, "");
  else
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
}

// Builds a track aimed at Door unless told otherwise; an empty path means the animator's own
// object. The json library turns a braced list into an object only when each item is a pair
// starting with a string, so {{0, 0}, {1, 1}} stays an array of two keys.
json track(json property, json keys, std::string path = "Door") {
  return {{"path", path}, {"property", property}, {"keys", keys}};
}

// Cases expect the part of the message that places or explains the fault, so the wording around it
// may change. ColourNeedsGraphic passes an empty path to reach Truck, which has no graphic, while
// SpriteNeedsHolder uses Door. The event methods are looked up on Truck, where the sink registers
// "Hit" but nothing answers to "CutSceneMethd".
INSTANTIATE_TEST_SUITE_P(
    Content, AnimatorCheckTest,
    ::testing::Values(
        CheckCase{"Valid",
                  {{"Open",
                    {{"tracks", {track("alpha", {{0, 0}, {1, 1}}), track("localPosition", {{0, {1, 2, 3}}})}},
                     {"events", {{{"time", 1}, {"method", "Hit"}, {"arg", 2}}}}}}},
                  "",
                  ""},
        CheckCase{"UnknownProperty",
                  {{"Open", {{"tracks", {track("rotation", {{0, 0}})}}}}},
                  "",
                  "clip 'Open': tracks[0]: unknown property 'rotation'"},
        CheckCase{"MissingChild",
                  {{"Open", {{"tracks", {track("alpha", {{0, 0}}, "Dor")}}}}},
                  "",
                  "no object 'Dor'"},
        CheckCase{
            "MalformedPath", {{"Open", {{"tracks", {track("alpha", {{0, 0}}, "Door/")}}}}}, "", "bad path"},
        CheckCase{"KeysOutOfOrder",
                  {{"Open", {{"tracks", {track("alpha", {{1, 0}, {0.5, 1}})}}}}},
                  "",
                  "keys[1]: time 0.5 is before"},
        CheckCase{"WrongValueShape",
                  {{"Open", {{"tracks", {track("anchoredPosition", {{0, {1, 2, 3}}})}}}}},
                  "",
                  "keys[0]: value must be [x, y]"},
        CheckCase{"MixedValueSizes",
                  {{"Open", {{"tracks", {track("localPosition", {{0, {1, 2}}, {1, {1, 2, 3}}})}}}}},
                  "",
                  "keys[1]: value has 3 numbers"},
        CheckCase{"KeyWithoutValue",
                  {{"Open", {{"tracks", {track("alpha", {{{"t", 0}}})}}}}},
                  "",
                  "a key needs \"t\" and \"v\""},
        CheckCase{"NotANumber",
                  {{"Open", {{"tracks", {track("alpha", {{0, "half"}})}}}}},
                  "",
                  "value must be a number"},
        CheckCase{
            "ActiveNeedsBool", {{"Open", {{"tracks", {track("active", {{0, 1}})}}}}}, "", "true or false"},
        CheckCase{"UnknownEase",
                  {{"Open",
                    {{"tracks",
                      {{{"path", "Door"}, {"property", "alpha"}, {"ease", "Wobbly"}, {"keys", {{0, 0}}}}}}}}},
                  "",
                  "unknown ease \"Wobbly\""},
        CheckCase{
            "EmptyKeys", {{"Open", {{"tracks", {track("alpha", json::array())}}}}}, "", "non-empty \"keys\""},
        CheckCase{"UnknownKey", {{"Open", {{"trakcs", json::array()}}}}, "", "unknown key 'trakcs'"},
        CheckCase{"ColourNeedsGraphic",
                  {{"Open", {{"tracks", {track("color", {{0, "#ffffff"}}, "")}}}}},
                  "",
                  "has no graphic"},
        CheckCase{"SpriteNeedsHolder",
                  {{"Open", {{"tracks", {track("sprite", {{0, "a"}})}}}}},
                  "",
                  "no component with a sprite"},
        CheckCase{"EventPastLength",
                  {{"Open", {{"length", 1}, {"events", {{{"time", 2}, {"method", "Ping"}}}}}}},
                  "",
                  "would never fire"},
        CheckCase{"EventWithoutTarget",
                  {{"Open", {{"events", {{{"time", 0}, {"method", "CutSceneMethd"}}}}}}},
                  "",
                  "event 'CutSceneMethd': no behaviour on 'Truck'"},
        CheckCase{"UnknownDefault", {{"Open", json::object()}}, "Close", "defaultClip 'Close'"},
        CheckCase{"SeveralClipsNeedDefault",
                  {{"Open", json::object()}, {"Close", json::object()}},
                  "",
                  "defaultClip must"},
        CheckCase{"ClipsNotAnObject", json::array({1, 2}), "", "clips must be an object"}),
    [](const auto& info) { return std::string(info.param.name); });

// Three frames run but the message is expected once, so a clip that failed must not be tried and
// reported again on each frame. No clip becomes current.
TEST_F(AnimatorTest, BrokenClipsAtRunTimeAreLoggedNotFatal) {
  Animator* a = animate({{"Open", {{"tracks", {track("spin", {{0, 0}}, "")}}}}});
  run(3, 0.1f);
  EXPECT_EQ(a->currentClip(), "");
  EXPECT_EQ(Log::countContaining("Truck: Animator: clip 'Open': tracks[0]: unknown property 'spin'"), 1);
}
