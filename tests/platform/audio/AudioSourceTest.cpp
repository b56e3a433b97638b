/*
 * Plays generated tones through an AudioSource and checks its play state, the sound events written
 * to a trace file and, with a mixer, the number of busy SDL channels. Most cases run both headless
 * and with a mixer on a dummy driver, with the same expectations, so the silent mode has to keep
 * time just as the device does. Headless mode, trace, log and application focus are process-wide:
 * the fixture sets them before the sounds start, and the engine goes away before the trace is
 * closed. Clips are rendered and the device is opened on a worker, so a test that depends on
 * either waits for it first.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/engine/Engine.h"
#include "platform/services/Application.h"

using namespace engine;

namespace {

/// A recipe of a plain tone lasting seconds.
SoundRecipe tone(double seconds) {
  // With a single layer the recipe lasts as long as that layer, which is the length the tests
  // below count frames against.
  std::string error;
  auto recipe =
      SoundRecipe::parse({{"layers", {{{"wave", "sine"}, {"freq", 440}, {"duration", seconds}}}}}, error);
  EXPECT_TRUE(recipe) << error;
  return *recipe;
}

// The trace holds one JSON object per line. Keeping just three fields lets tests compare events
// without depending on the others. Each call reads the file from the start while the trace is
// still open, so the result covers all events so far.
std::vector<nlohmann::json> soundEvents(const std::string& traceFile) {
  std::vector<nlohmann::json> out;
  std::ifstream in(traceFile);
  for (std::string line; std::getline(in, line);) {
    auto event = nlohmann::json::parse(line);
    if (event["ev"] == "sound")
      out.push_back({{"op", event["op"]}, {"src", event["src"]}, {"clip", event["clip"]}});
  }
  return out;
}

}  // namespace

/// Runs every case twice: silent (headless) and on a real mixer with SDL's dummy output.
class AudioSourceTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // The final 0 keeps a driver already set in the environment. This has to come before the audio
    // device is opened.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    Time::reset();
    Log::setQuiet(true);
    Application::reset();
    // Chosen before the engine is built, so its audio starts in the mode under test.
    AudioSystem::setHeadless(!GetParam());
    engine = std::make_unique<Engine>();
    if (GetParam()) {
      // Blocks until the worker is done; without it hasDevice() could be asked too early.
      engine->audio().waitForClips();
      ASSERT_TRUE(engine->audio().hasDevice()) << "the dummy output should open";
    }
    engine->audio().addClip("beep", tone(0.5));
    engine->audio().addClip("hum", tone(1.0));
    // The process id keeps test processes running side by side from writing to the same file.
    traceFile =
        (std::filesystem::temp_directory_path() / ("audio-trace-" + std::to_string(::getpid()))).string();
    Trace::open(traceFile);
    // The object's name appears as "src" in the expected events.
    source = engine->scene().createObject("loopSource")->addComponent<AudioSource>();
  }
  void TearDown() override {
    // The engine goes first, while the trace is still open, and the file is removed only after it
    // has been closed.
    engine.reset();
    Trace::close();
    std::filesystem::remove(traceFile);
    AudioSystem::setHeadless(true);
    Application::reset();
  }
  /// Advances real time by seconds in frames of 0.1 s.
  void run(double seconds) {
    // Rounding instead of truncating keeps a product just under a whole number from losing a
    // frame.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 10)); ++i) engine->frame(0.1f);
  }

  // Held by pointer so that it can be built after the mode is chosen, and dropped and rebuilt
  // inside a test.
  std::unique_ptr<Engine> engine;
  std::string traceFile;
  // Belongs to the engine's scene and is no longer valid once that engine is reset.
  AudioSource* source = nullptr;
};

// A clip that runs out writes no event; only the explicit stop() does. A looping start is traced
// as "loop" and not "play".
TEST_P(AudioSourceTest, PlayedClipEndsAfterItsLengthButALoopPlaysOn) {
  source->clip = {"beep"};
  source->play();
  EXPECT_TRUE(source->isPlaying());
  run(0.4);
  EXPECT_TRUE(source->isPlaying());
  run(0.2);
  EXPECT_FALSE(source->isPlaying()) << "0.5 s clip after 0.6 s";

  source->loop = true;
  source->play();
  run(3);
  EXPECT_TRUE(source->isPlaying());
  source->stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(soundEvents(traceFile), (std::vector<nlohmann::json>{
                                        {{"op", "play"}, {"src", "loopSource"}, {"clip", "beep"}},
                                        {{"op", "loop"}, {"src", "loopSource"}, {"clip", "beep"}},
                                        {{"op", "stop"}, {"src", "loopSource"}, {"clip", "beep"}},
                                    }));
}

// Checked at 0.9 s, when both beeps are over but the hum still sounds, and at 1.1 s, when all
// three have ended.
TEST_P(AudioSourceTest, OneShotsOverlapAndEachEndsAfterItsLength) {
  source->playOneShot({"hum"});  // 1.0 s
  run(0.3);
  source->playOneShot({"beep"});  // 0.5 s, ends at 0.8 s
  source->playOneShot({"beep"});
  run(0.6);
  EXPECT_TRUE(source->isPlaying()) << "the first shot lasts to 1.0 s";
  run(0.2);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->clipName(), "") << "one-shots leave the source's clip alone";
  EXPECT_EQ(soundEvents(traceFile).size(), 3u);
  EXPECT_EQ(soundEvents(traceFile)[1],
            (nlohmann::json{{"op", "oneshot"}, {"src", "loopSource"}, {"clip", "beep"}}));
}

TEST_P(AudioSourceTest, SettingTheClipOfAPlayingLoop) {
  source->loop = true;
  source->setClip({"beep"});
  EXPECT_FALSE(source->isPlaying()) << "setting a clip does not start a silent source";
  source->play();
  run(1);
  source->setClip({"beep"});  // the same clip: plays on, no new start
  source->setClip({"hum"});   // another clip: starts in its place
  EXPECT_TRUE(source->isPlaying());
  source->clip = {"beep"};  // a direct write takes effect at the end of the frame
  run(0.1);
  EXPECT_EQ(source->clipName(), "beep");
  source->setClip({});  // no clip: stops
  EXPECT_FALSE(source->isPlaying());
  std::vector<std::string> ops;
  for (auto& e : soundEvents(traceFile))
    ops.push_back(e["op"].get<std::string>() + " " + e["clip"].get<std::string>());
  // Setting the same clip again adds no event, swapping a clip adds a new "loop" without a "stop",
  // and clearing it adds a "stop" that names the clip that was playing.
  EXPECT_EQ(ops, (std::vector<std::string>{"loop beep", "loop hum", "loop beep", "stop beep"}));
}

TEST_P(AudioSourceTest, MuteAndVolumeLeaveThePlayingStateAlone) {
  source->loop = true;
  source->clip = {"hum"};
  source->play();
  source->setMute(true);
  source->setVolume(0);
  // Two seconds is longer than the 1 s hum, so the loop has to wrap around while muted.
  run(2);
  EXPECT_TRUE(source->isPlaying()) << "a muted loop plays on silently";
  source->setMute(false);
  source->setVolume(7);
  EXPECT_EQ(source->currentVolume(), 1.0f) << "volume is clamped to 0..1";
  source->setVolume(-1);
  EXPECT_EQ(source->currentVolume(), 0.0f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(soundEvents(traceFile).size(), 1u) << "mute and volume are not starts or stops";
}

// The 0.5 s beep has played 0.2 s when focus is lost, and the 5 s in the background do not count.
// It is then at 0.4 s after the next run and past its end at 0.6 s.
TEST_P(AudioSourceTest, BackgroundHoldsTheClockOfEverySource) {
  source->playOneShot({"beep"});
  run(0.2);
  Application::setFocused(false);
  run(5);
  EXPECT_TRUE(source->isPlaying()) << "sound waits while the app is in the background";
  Application::setFocused(true);
  run(0.2);
  EXPECT_TRUE(source->isPlaying());
  run(0.2);
  EXPECT_FALSE(source->isPlaying());
}

// Hiding the object traces a "stop", the two attempts while hidden trace nothing, and showing it
// again with playOnAwake traces the second "loop".
TEST_P(AudioSourceTest, HiddenSourcesStopAndPlayNothing) {
  source->loop = true;
  source->clip = {"hum"};
  source->play();
  source->gameObject().setActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->play();
  source->playOneShot({"beep"});
  EXPECT_FALSE(source->isPlaying()) << "a hidden source plays nothing";
  source->playOnAwake = true;
  source->gameObject().setActive(true);
  EXPECT_TRUE(source->isPlaying()) << "play on awake starts the clip when shown";
  std::vector<std::string> ops;
  for (auto& e : soundEvents(traceFile)) ops.push_back(e["op"]);
  EXPECT_EQ(ops, (std::vector<std::string>{"loop", "stop", "loop"}));
}

TEST_P(AudioSourceTest, ClipWithoutRecipeIsReportedOnceAndEndsAtOnce) {
  // This test runs once per mode in the same process, so a message left from the first run would
  // be counted in the second.
  Log::clearHistory();
  source->playOneShot({"NoSuchSound"});
  source->playOneShot({"NoSuchSound"});
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Log::countContaining("no sound recipe named \"NoSuchSound\""), 1);
}

TEST_P(AudioSourceTest, ContentRecipesLastTheSameWithOrWithoutADevice) {
  const std::string dir = std::string(RESCUE_SOURCE_DIR) + "/content/sounds";
  ASSERT_GT(engine->audio().loadRecipes(dir), 0);
  std::string error;
  auto horn = SoundRecipe::load(dir + "/FireFighterCarHornSound.json", error);
  ASSERT_TRUE(horn) << error;
  // Compares with the recipe's own duration and not a fixed number, so the sound can be edited
  // without breaking the test.
  EXPECT_NEAR(engine->audio().clipLength("FireFighterCarHornSound"), horn->duration(), 1e-4);
}

TEST_P(AudioSourceTest, ALoopStartedBeforeItsSamplesAreReadySoundsWhenTheyAre) {
  // Long enough that the loop cannot have wrapped by the time it is checked.
  engine->audio().addClip("long", tone(4.0));  // rendered on the worker while the game goes on
  source->clip = {"long"};
  source->loop = true;
  source->play();
  EXPECT_TRUE(source->isPlaying());
  engine->audio().waitForClips();
  // One frame after the samples are ready gives the waiting loop the chance to start on a channel.
  run(0.1);
  EXPECT_EQ(engine->audio().clipSounds("long"), GetParam());
  if (!GetParam()) return;  // silent: no mixer to ask
  // Passing -1 counts busy channels over the whole mixer. This loop is the only sound, so the
  // count must drop to 0 when it stops.
  EXPECT_GT(Mix_Playing(-1), 0) << "the loop is on a mixer channel once it can sound";
  source->stop();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_P(AudioSourceTest, TheDeviceOpensOnAWorkerAndALoopStartedBeforeSoundsOnceItIs) {
  // The fixture's engine has already opened its device in mixer mode, so a new one is needed to
  // see the state before that. The fixture's source goes with it, hence the local one.
  engine.reset();
  engine = std::make_unique<Engine>();
  EXPECT_FALSE(engine->audio().hasDevice()) << "nothing opens as the engine is made";
  engine->audio().addClip("long", tone(4.0));
  auto* loop = engine->scene().createObject("loopSource")->addComponent<AudioSource>();
  loop->clip = {"long"};
  loop->loop = true;
  loop->play();
  // Called after play(), so the loop already counts as playing before there is a device to sound
  // on.
  engine->audio().openDevice();
  EXPECT_TRUE(loop->isPlaying());
  engine->audio().waitForClips();
  run(0.1);
  EXPECT_EQ(engine->audio().hasDevice(), GetParam());
  EXPECT_EQ(engine->audio().clipSounds("long"), GetParam());
  if (GetParam()) {
    EXPECT_GT(Mix_Playing(-1), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, AudioSourceTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Mixer" : "Headless"; });

// Goes through the class registry, where methods and properties are found by string. std::get
// throws if a property holds another type, so the types are checked along with the values.
TEST(AudioSourceClass, DriverReadsStateByName) {
  Time::reset();
  Engine engine;
  engine.audio().addClip("beep", tone(0.5));
  auto* source = engine.scene().createObject("music")->addComponent<AudioSource>();
  const ClassInfo* info = ClassRegistry::get().find("AudioSource");
  ASSERT_NE(info, nullptr);
  source->setClip({"beep"});
  source->setMute(true);
  ASSERT_TRUE(ClassRegistry::get().callMethod(*source, "play", std::nullopt));
  EXPECT_EQ(std::get<bool>(info->property("playing")->get(*source)), true);
  EXPECT_EQ(std::get<std::string>(info->property("clip")->get(*source)), "beep");
  EXPECT_EQ(std::get<bool>(info->property("muted")->get(*source)), true);
  // Writing the field directly skips the clamping in setVolume(), so validate() has to catch the
  // value.
  source->volume = 3;
  EXPECT_NE(info->validate(*source), "") << "a scene volume above 1 is refused";
}
