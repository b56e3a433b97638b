/*
 * Runs short text scripts against a fixture scene and checks the exit code, the number of frames
 * that passed and the exact text on stderr. The tests go through run(), which parses the text,
 * hands it to a ScriptRunner built on the fixture's engine, loop and probe, and leaves the
 * captured report in m_stderr. Time, settings, the log switch, preferences, analytics and
 * application state are process-wide, so the fixtures reset them around each test. The second
 * fixture adds a private data folder for the scripts that touch saved preferences, events and
 * application state.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/driver/GameLoop.h"
#include "platform/driver/SceneProbe.h"
#include "platform/driver/ScriptParser.h"
#include "platform/driver/ScriptRunner.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/Application.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SavedPrefs.h"
#include "tests/platform/driver/DriverFixture.h"

using namespace engine;

class ScriptRunnerFixture : public ::testing::Test {
 protected:
  // The resets come before the scene loads, so nothing in it starts with time or settings left by
  // an earlier test.
  void SetUp() override {
    Time::reset();
    Settings::reset();
    Log::setQuiet(true);
    fx::loadFixture(engine);
  }
  void TearDown() override {
    // The quiet switch is global; left on, it would also silence the tests that run after this
    // fixture.
    Log::setQuiet(false);
    Time::reset();
  }

  /// Runs a script; its stderr lands in m_stderr.
  int run(const std::string& text) {
    std::vector<std::string> errors;
    auto script = ScriptParser::parse(text, "s.script", errors);
    EXPECT_TRUE(script) << (errors.empty() ? "" : errors.front());
    // No case expects -1, so a script that does not parse fails its test here instead of
    // dereferencing a null script.
    if (!script) return -1;
    ::testing::internal::CaptureStderr();
    // The runner is new on each call, but the engine, loop and probe are not: a second run() in
    // one test starts from the state the first one left.
    int code = ScriptRunner(engine, loop, probe, ::testing::TempDir()).run(*script);
    m_stderr = ::testing::internal::GetCapturedStderr();
    return code;
  }

  // Must stay above probe and loop: members are initialised in declaration order, and both are
  // built from the engine.
  Engine engine;
  SceneProbe probe{engine, SceneProbe::SoundClasses{"FxSound", "FxMusic", "FxAudio"}};
  // The fixed step of 1/60 s is what turns seconds into exact frame counts: "wait 1" is 60 frames
  // and a timeout of 0.1 s is 6.
  GameLoop loop{engine, 1.0 / 60.0};
  std::string m_stderr;
};

TEST_F(ScriptRunnerFixture, ExitCodesFramesAndMessages) {
  struct Case {
    const char* script;
    // 0 when the script passed, 1 when a command failed; a command that cannot run at all gives 2,
    // as the screenshot test below shows.
    int code;
    long frames;         // frames run; -1: not checked
    const char* stderr;  // the whole report ("" when it passed)
  };
  const Case cases[] = {
      {"frames 3", 0, 3, ""},
      {"wait 1", 0, 60, ""},
      {"wait 0", 0, 0, ""},
      {"call FxController.Add 2\ncall FxController.Bump\nexpect field FxController.count == 3", 0, 0, ""},
      {"# setup\nexpect field FxController.count == 5", 1, 0,
       "s.script:2: expect field FxController.count == 5: field FxController.count is 0, expected == 5\n"},
      {"expect fill #Bar", 0, 0, ""},
      {"expect active #Nobody", 1, 0,
       "s.script:1: expect active #Nobody: active #Nobody is false, expected true\n"},
      {"expect lx #Nobody == 0", 1, 0,
       "s.script:1: expect lx #Nobody == 0: lx #Nobody: no active object #Nobody\n"},
      {"expect field FxController.label == 3", 1, 0,
       "s.script:1: expect field FxController.label == 3: field FxController.label is \"calm\", expected == "
       "3\n"},
      // until checks before every frame: ready comes back after exactly ten.
      {"call FxController.Arm\nuntil field FxController.ready", 0, 10, ""},
      {"call FxController.Arm\nuntil field FxController.ready timeout 0.1", 1, 6,
       "s.script:2: until field FxController.ready timeout 0.1: timed out after 0.1 s: field "
       "FxController.ready is "
       "false, expected true\n"},
      {"while field FxController.count < 3\n  call FxController.Bump\n  frames 1\nend\n"
       "expect field FxController.count == 3",
       0, 3, ""},
      {"while scene max 4\n  call FxController.Bump\nend\nexpect field FxController.count == 4", 0, 0, ""},
      {"while scene max 2\n  while field FxController.count < 10 max 2\n    call FxController.Bump\n  end\n"
       "end\nexpect field FxController.count == 4",
       0, 0, ""},
      {"while scene max 1\n  frames 1\n  expect fill #Bar > 0.5\nend\nframes 5", 1, 1,
       "s.script:3: expect fill #Bar > 0.5: fill #Bar is 0.25, expected > 0.5\n"},
      {"frames 2\nexpect banner first == \"\"\nframes 5", 2, 2,
       "s.script:2: expect banner first == \"\": banner first: the ads SDK is not available yet\n"},
      {"tap #Nobody", 1, 0, "s.script:1: tap #Nobody: no active object #Nobody\n"},
      {"call FxController.GoOther\nuntil scene == \"Other\" timeout 1\ncall FxController.Bump", 1, 1,
       "s.script:3: call FxController.Bump: no live FxController\n"},
  };
  for (const Case& c : cases) {
    // Reloading the scene puts FxController back to a count of 0; otherwise the 3 reached by one
    // case would carry into the next.
    Time::reset();
    engine.scenes().loadScene("Fixture");
    engine.scenes().applyPendingLoad();
    // Read after the load, so the difference below holds nothing but the frames the script ran.
    long before = Time::frameCount();
    EXPECT_EQ(run(c.script), c.code) << c.script << "\n" << m_stderr;
    if (c.frames >= 0) {
      EXPECT_EQ(Time::frameCount() - before, c.frames) << c.script;
    }
    // Compares the whole report, so a passing script must also print nothing.
    EXPECT_EQ(m_stderr, c.stderr) << c.script;
  }
}

TEST_F(ScriptRunnerFixture, WaitRunsOnRealTimeWhileGameTimeStands) {
  // With the time scale at 0, a wait that counted game time would not end. Counting real time, 0.5
  // s takes 30 frames of 1/60 s while Time::time() stays at 0.
  Time::setTimeScale(0);
  EXPECT_EQ(run("wait 0.5\nexpect timescale == 0"), 0) << m_stderr;
  EXPECT_EQ(Time::frameCount(), 30);
  EXPECT_DOUBLE_EQ(Time::time(), 0);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.5, 1e-6);
}

TEST_F(ScriptRunnerFixture, SetChangesRunSettings) {
  EXPECT_EQ(run("set network=offline\nset ads.banner=nofill"), 0) << m_stderr;
  EXPECT_EQ(Settings::get("network"), "offline");
  EXPECT_EQ(Settings::get("ads.banner"), "nofill");
}

TEST_F(ScriptRunnerFixture, ShotWithoutARendererCannotRun) {
  // Exit code 2 separates a command that cannot run here from one whose check failed, which gives
  // 1.
  EXPECT_EQ(run("shot start"), 2);
  EXPECT_EQ(m_stderr, "s.script:1: shot start: no renderer to take a screenshot\n");
}

class ScriptRunnerServices : public ScriptRunnerFixture {
 protected:
  void SetUp() override {
    ScriptRunnerFixture::SetUp();
    // The process id keeps test processes running side by side out of each other's folder.
    dir = std::filesystem::path(::testing::TempDir()) / ("driver-services-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    DataFolder::setOverride(dir.string());
    SavedPrefs::open(dir.string());
    AnalyticsClient::reset();
    Application::reset();
  }
  void TearDown() override {
    // Closed while the folder still exists, because closing can still write values that were not
    // saved earlier.
    SavedPrefs::close();
    AnalyticsClient::reset();
    Application::reset();
    DataFolder::reset();
    std::filesystem::remove_all(dir);
    ScriptRunnerFixture::TearDown();
  }
  std::filesystem::path dir;
};

TEST_F(ScriptRunnerServices, PrefsFocusAndEventsGoThroughThePlatform) {
  // Logged before the script starts, so the script's count of 1 includes events from outside it;
  // ad_shown was not logged and counts as 0.
  AnalyticsClient::logEvent("ad_loaded");
  EXPECT_EQ(run("pref UnlockedLevels1 1\n"
                "pref Player \"Sam\"\n"
                "expect pref UnlockedLevels1 == 1\n"
                "expect pref Player == \"Sam\"\n"
                "expect pref Missing == 0\n"
                "expect pref Missing == \"\"\n"
                "expect events ad_loaded == 1\n"
                "expect events ad_shown == 0\n"
                "app background\n"),
            0)
      << m_stderr;
  EXPECT_EQ(SavedPrefs::getInt("UnlockedLevels1"), 1);
  EXPECT_EQ(SavedPrefs::getString("Player"), "Sam");
  EXPECT_FALSE(Application::focused());
  // The focus change on the first line stays in effect although the second line fails: the text
  // "Sam" does not equal the number 3.
  EXPECT_EQ(run("app foreground\nexpect pref Player == 3"), 1);
  EXPECT_TRUE(Application::focused());
  EXPECT_EQ(m_stderr, "s.script:2: expect pref Player == 3: pref Player is \"Sam\", expected == 3\n");
}

TEST_F(ScriptRunnerServices, APrefThatIsNotSavedFailsTheScript) {
  // Saving 1 first creates prefs.db and makes the later 0 a real change that has to be written.
  ASSERT_EQ(run("pref UnlockedLevels5 1\n"), 0) << m_stderr;
  // Another run of the game holds the store's write lock past the busy timeout.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock straight away; a plain BEGIN would take no lock until its
  // first statement, and the script's save would go through.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(run("pref UnlockedLevels5 0\nexpect pref UnlockedLevels5 == 0\n"), 1);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(
      m_stderr,
      "storage: error: could not save \"UnlockedLevels5\": database is locked; kept in memory for this run "
      "and tried again at the next checkpoint\n"
      "s.script:1: pref UnlockedLevels5 0: pref UnlockedLevels5 was not saved in " +
          (dir / "prefs.db").string() + "\n");
  EXPECT_EQ(SavedPrefs::getInt("UnlockedLevels5"), 0) << "the run goes on with what it wrote";
  SavedPrefs::close();  // the lock is gone: saved on the way out
  EXPECT_EQ(SavedPrefs::getInt("UnlockedLevels5"), 0);
}

TEST_F(ScriptRunnerServices, TheGameQuittingEndsTheScript) {
  // Quitting during the last command ends the run as passed; earlier, the rest could not run.
  Application::quit();
  EXPECT_EQ(run("frames 5"), 0) << m_stderr;
  // The quit is noticed before the first of the five frames runs.
  EXPECT_EQ(Time::frameCount(), 0);
  // The quit state lasts from one run to the next, so this script also stops at its first line,
  // but now with a command left over, which makes it a failure.
  EXPECT_EQ(run("frames 5\nexpect scene == \"Fixture\""), 1);
  EXPECT_EQ(m_stderr, "s.script:1: frames 5: the game quit before the script ended\n");
}
