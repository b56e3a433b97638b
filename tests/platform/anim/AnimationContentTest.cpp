/*
 * Writes scene files to a folder of the test's own, has the content loader check them and, for the
 * good one, plays the scene in an engine. One long clip moves, recolours and activates objects and
 * calls methods by name, and the test stops the clock between its keys to compare the values. The
 * bad scenes are only checked, never built, and their messages must name the file, the object and
 * the fault.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Receives the clip's events and keeps their order, so a test can tell which have fired and
// whether any came twice.
class AnimContentSink : public Behaviour {
 public:
  std::vector<std::string> calls;
  void PlayFirParticle_Method() { calls.push_back("fire"); }
  void Hit(int n) { calls.push_back("hit " + std::to_string(n)); }
};

/// A picture: a graphic with a sprite, as images are.
class AnimContentPicture : public Graphic {
 public:
  Sprite sprite;
  void paint(Painter&) override {}
};

// The animator example of platform/anim/README.md, on a truck with a body, a wheel, smoke and a hose.
const char* kTruck = R"({"objects": [{"name": "Truck", "components": [
  {"class": "AnimContentSink"},
  {"class": "Animator", "defaultClip": "Open", "speed": 1,
   "clips": {
     "Open": {
       "length": 4,
       "loop": false,
       "tracks": [
         {"path": "Body/Wheel", "property": "rotationZ", "keys": [[0, 0], [4, -720]]},
         {"property": "anchoredPosition", "ease": "OutQuad",
          "keys": [{"t": 0, "v": [-900, 0]}, {"t": 2, "v": [0, 0], "ease": "OutBounce"}, {"t": 4, "v": [80, 0]}]},
         {"path": "Body", "property": "color", "interpolation": "step", "keys": [[0, "#ffffff"], [3, [1, 0.5, 0.5]]]},
         {"path": "Smoke", "property": "active", "keys": [[0, false], [2.5, true]]},
         {"path": "Body", "property": "sprite", "keys": [[0, "truck_clean"], [3, "truck_dirty"]]}
       ],
       "events": [{"time": 2.5, "method": "PlayFirParticle_Method"}, {"time": 4, "method": "Hit", "arg": 2}]
     }
   }}],
  "children": [
    {"name": "Body", "components": [{"class": "AnimContentPicture"}], "children": [{"name": "Wheel"}]},
    {"name": "Smoke", "active": false,
     "components": [{"class": "ParticleEmitter", "preset": "Smoke", "playOnAwake": true}]},
    {"name": "Hose", "components": [{"class": "ParticleEmitter", "preset": "WaterStream", "direction": 15,
      "colors": ["#5cb5f2", [0.2, 0.5, 0.9]], "endColor": "#ffffff00", "area": [0, 10], "shape": "Drop"}]}
  ]}]})";

}  // namespace

// The names registered here are the ones the scene file uses: the class in "components" and the
// methods in the clip's "events". A name changed on one side only would no longer match.
RESCUE_CLASS(AnimContentSink) {
  c.method("PlayFirParticle_Method", &AnimContentSink::PlayFirParticle_Method);
  c.method("Hit", &AnimContentSink::Hit);
}
// Makes the picture's sprite reachable by name from content.
RESCUE_CLASS(AnimContentPicture) { c.field("sprite", &AnimContentPicture::sprite); }

class AnimationContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::reset();
    // One folder per test and process: ctest runs the cases side by side.
    m_dir = fs::path(::testing::TempDir()) /
            ("anim_content_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "_" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir / "scenes");
  }
  void TearDown() override { fs::remove_all(m_dir); }

  /// Writes scenes/NAME.json and checks it with the content loader.
  std::string check(const std::string& name, const std::string& text) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // library opens the folder.
    std::ofstream(m_dir / "scenes" / (name + ".json")) << text;
    std::string error;
    auto content = ContentLibrary::open(m_dir.string(), error);
    EXPECT_TRUE(content) << error;
    // Kept so that a test can build the scene from the library that checked it.
    m_content = content;
    // An empty string means no fault; if the library does not open, its error is returned instead.
    return content ? content->checkScene(name) : error;
  }

  fs::path m_dir;
  std::optional<ContentLibrary> m_content;
};

TEST_F(AnimationContentTest, DocumentedExamplePlaysFromASceneFile) {
  ASSERT_EQ(check("Truck", kTruck), "");
  Engine engine;
  ASSERT_TRUE(m_content->buildScene("Truck", engine.scene()));
  GameObject* truck = engine.scene().findPath("Truck");
  auto* hose = engine.scene().findPath("Truck/Hose")->getComponent<ParticleEmitter>();
  // Direction and colours come from the file, one colour as hex text and one as numbers. The
  // lifetime is not given there, so it stays the preset's.
  EXPECT_EQ(hose->settings().direction, 15);
  EXPECT_EQ(hose->settings().colors.size(), 2u);
  EXPECT_EQ(hose->settings().lifetime, ParticleSettings::preset(ParticlePreset::WaterStream).lifetime);

  // This point lies past the keys at 2.5 and 3 s and before the end of the clip at 4 s.
  for (int i = 0; i < 31; ++i) engine.frame(0.1f);  // 3.1 s
  auto* smoke = engine.scene().findPath("Truck/Smoke")->getComponent<ParticleEmitter>();
  EXPECT_TRUE(smoke->isPlaying()) << "shown by the clip, the smoke plays on its own";
  EXPECT_GT(smoke->particleCount(), 0);
  // A straight line from 0 to -720 over 4 s gives -720 * 3.1 / 4 = -558. The angle is not wrapped
  // into one turn.
  EXPECT_NEAR(engine.scene().findPath("Truck/Body/Wheel")->transform().localEulerAngles().z, -558, 1e-2);
  auto* body = engine.scene().findPath("Truck/Body")->getComponent<AnimContentPicture>();
  EXPECT_EQ(body->sprite.name, "truck_dirty");
  // The step track holds white until 3 s and then jumps to the second colour; three numbers leave
  // alpha at 1.
  EXPECT_EQ(body->color, (Color{1, 0.5f, 0.5f, 1}));
  auto* sink = truck->getComponent<AnimContentSink>();
  // The second event sits at 4 s and must not have fired yet.
  EXPECT_EQ(sink->calls, (std::vector<std::string>{"fire"}));

  // At 4.5 s the clip is over. It does not loop, so "fire" is not repeated, and the truck rests on
  // its last key, x = 80.
  for (int i = 0; i < 14; ++i) engine.frame(0.1f);
  EXPECT_EQ(sink->calls, (std::vector<std::string>{"fire", "hit 2"}));
  EXPECT_NEAR(truck->transform().anchoredPosition().x, 80, 1e-3);
}

TEST_F(AnimationContentTest, BadSettingsNameTheFileObjectAndFault) {
  struct Case {
    const char* name;
    const char* components;
    const char* expected;
  };
  // The messages are searched for these texts, so an entry may stop early: the one for BadPreset
  // ends after the colon and leaves the rest open. BadPath fails because this truck has no
  // children.
  const Case cases[] = {
      {"BadTrack",
       R"([{"class": "Animator", "clips": {"Open": {"tracks": [{"property": "spin", "keys": [[0, 1]]}]}}}])",
       "scenes/BadTrack.json: Truck: Animator: clip 'Open': tracks[0]: unknown property 'spin'"},
      {"BadPath",
       R"([{"class": "Animator", "clips": {"Open": {"tracks": [{"path": "Wheel", "property": "alpha", "keys": [[0, 1]]}]}}}])",
       "scenes/BadPath.json: Truck: Animator: clip 'Open': tracks[0]: no object 'Wheel' below 'Truck'"},
      {"BadRate", R"([{"class": "ParticleEmitter", "preset": "Flames", "rate": -3}])",
       "scenes/BadRate.json: Truck: ParticleEmitter: rate must be 0 or more"},
      {"BadPreset", R"([{"class": "ParticleEmitter", "preset": "Fireworks"}])",
       "scenes/BadPreset.json: Truck: ParticleEmitter.preset: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case supplies just the component list; the text around it makes it a scene with a
    // single object named Truck, which the messages then name.
    std::string error =
        check(c.name, std::string(R"({"objects": [{"name": "Truck", "components": )") + c.components + "}]}");
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}
