#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/driver/GameLoop.h"
#include "platform/engine/Engine.h"
#include "platform/services/Application.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SavedPrefs.h"
#include "tests/platform/storage/FullDisk.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

/// A database made by someone else at path.
void makeStore(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

/// The integer under key in a copy of DIR/prefs.db taken without its WAL, or -1.
int inFileAlone(const fs::path& dir, const std::string& key) {
  fs::path copy = dir / "alone";
  fs::remove_all(copy);
  fs::create_directories(copy);
  fs::copy_file(dir / "prefs.db", copy / "prefs.db");
  sqlite3* db = nullptr;
  int value = -1;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_open_v2((copy / "prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(s) == SQLITE_ROW) value = sqlite3_column_int(s, 0);
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  fs::remove_all(copy);
  return value;
}

/// Files in dir whose names start with prefix.
std::vector<fs::path> filesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
  return out;
}

}  // namespace

class SavedPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("prefs-test-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    Log::setQuiet(true);
    Log::clearHistory();
  }
  void TearDown() override {
    SavedPrefs::close();
    DataFolder::reset();
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(SavedPrefsTest, ValuesSurviveReopening) {
  struct Case {
    std::string key;
    SavedPrefs::Value value;
  } cases[] = {
      {"UnlockedLevels0", 1},
      {"Volume", 0},
      {"low", INT_MIN},
      {"high", INT_MAX},
      {"RemoveAds", std::string("true")},
      {"empty", std::string("")},
      {"text with ' quotes \"; DROP TABLE prefs; --", std::string("x'); DELETE FROM prefs; --")},
      {"unicode ключ", std::string("ünïcødé ✓")},
      {"", std::string("an empty key is a key too")},
  };
  SavedPrefs::open(dir.string());
  for (const Case& c : cases) {
    if (auto* i = std::get_if<int>(&c.value))
      SavedPrefs::setInt(c.key, *i);
    else
      SavedPrefs::setString(c.key, std::get<std::string>(c.value));
  }
  SavedPrefs::setInt("Volume", 1);  // overwritten
  SavedPrefs::close();
  SavedPrefs::open(dir.string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    auto expected = c.key == "Volume" ? SavedPrefs::Value{1} : c.value;
    EXPECT_EQ(SavedPrefs::get(c.key), expected);
    EXPECT_TRUE(SavedPrefs::hasKey(c.key));
  }
  EXPECT_EQ(Log::countContaining("storage"), 0) << "a sound store opens without a word";
}

TEST_F(SavedPrefsTest, MissingKeysAndOtherTypesReadAsDefaults) {
  SavedPrefs::open(dir.string());
  EXPECT_EQ(SavedPrefs::getInt("Game"), 0);
  EXPECT_EQ(SavedPrefs::getString("RemoveAds"), "");
  EXPECT_FALSE(SavedPrefs::hasKey("Game"));
  SavedPrefs::setString("Game", "7");
  EXPECT_EQ(SavedPrefs::getInt("Game"), 0) << "a string is not an integer";
  SavedPrefs::setInt("RemoveAds", 1);
  EXPECT_EQ(SavedPrefs::getString("RemoveAds"), "");
  SavedPrefs::deleteKey("RemoveAds");
  EXPECT_FALSE(SavedPrefs::hasKey("RemoveAds"));
  SavedPrefs::deleteAll();
  EXPECT_FALSE(SavedPrefs::hasKey("Game"));
}

TEST_F(SavedPrefsTest, EachWriteIsOnDiskWhenTheCallReturns) {
  SavedPrefs::open(dir.string());
  SavedPrefs::setInt("before", 1);
  SavedPrefs::close();
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SavedPrefs::open(dir.string());
    SavedPrefs::setInt("UnlockedLevels3", 1);
    SavedPrefs::setString("RemoveAds", "true");
    _exit(0);  // dies without closing anything
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  // A second connection sees the child's writes, with the WAL the child left behind.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2((dir / "prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(s, 0), 3);
  sqlite3_finalize(s);
  sqlite3_close(db);
  SavedPrefs::open(dir.string());
  EXPECT_EQ(SavedPrefs::getInt("UnlockedLevels3"), 1);
  EXPECT_EQ(SavedPrefs::getString("RemoveAds"), "true");
}

TEST_F(SavedPrefsTest, UnreadableStoresAreKeptAsideAndReplaced) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& file);
  } cases[] = {
      {"garbage",
       [](const fs::path& f) { std::ofstream(f) << "this is not a database at all, just some words"; }},
      {"truncated header",
       [](const fs::path& f) {
         std::ofstream(f, std::ios::binary) << std::string("SQLite format 3\0", 16) << "xx";
       }},
      {"other schema",
       [](const fs::path& f) {
         makeStore(f, "CREATE TABLE prefs (name TEXT); INSERT INTO prefs VALUES ('x');");
       }},
      // Stores that open and read but refuse every write.
      {"trigger refusing writes",
       [](const fs::path& f) {
         makeStore(f,
                   "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                   "CREATE TRIGGER no BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;");
       }},
      {"check on the value",
       [](const fs::path& f) {
         makeStore(f,
                   "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL CHECK (value < 0));");
       }},
      {"strict text values",
       [](const fs::path& f) {
         makeStore(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) STRICT;");
       }},
      {"another column",
       [](const fs::path& f) {
         makeStore(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL, at INT NOT NULL);");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    Log::clearHistory();
    fs::path file = dir / "prefs.db";
    c.make(file);
    std::ofstream(dir / "prefs.db-wal") << "stale log of the broken store";
    std::string before = readFile(file);

    SavedPrefs::open(dir.string());
    EXPECT_EQ(SavedPrefs::getInt("UnlockedLevels0"), 0);
    SavedPrefs::setInt("UnlockedLevels0", 1);
    EXPECT_EQ(SavedPrefs::getInt("UnlockedLevels0"), 1);
    EXPECT_EQ(Log::countContaining("prefs.db was unreadable"), 1) << "reported once";

    auto kept = filesStartingWith(dir, "prefs.db.corrupt-");
    std::erase_if(
        kept, [](const fs::path& p) { return p.string().ends_with("-wal") || p.string().ends_with("-shm"); });
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readFile(kept[0]), before) << "the old store is kept as it was";
    EXPECT_NE(readFile(dir / "prefs.db-wal"), "stale log of the broken store")
        << "never replayed into the fresh store";
    SavedPrefs::close();
    SavedPrefs::open(dir.string());
    EXPECT_EQ(SavedPrefs::getInt("UnlockedLevels0"), 1) << "the fresh store keeps what is written to it";
    SavedPrefs::close();
  }
}

TEST_F(SavedPrefsTest, WithoutAUsableFolderValuesLastTheRun) {
  fs::path notAFolder = dir / "file";
  std::ofstream(notAFolder) << "x";
  DataFolder::setOverride(notAFolder.string());
  SavedPrefs::setInt("Music", 1);  // first use opens the data folder's store
  EXPECT_EQ(SavedPrefs::getInt("Music"), 1);
  EXPECT_EQ(SavedPrefs::path(), ":memory:");
  EXPECT_EQ(Log::countContaining("no data folder"), 1);

  SavedPrefs::open((notAFolder / "below-a-file").string());
  SavedPrefs::setInt("Music", 1);
  EXPECT_EQ(SavedPrefs::getInt("Music"), 1);
  EXPECT_EQ(SavedPrefs::path(), ":memory:");
  EXPECT_EQ(Log::countContaining("cannot create"), 1);
  EXPECT_EQ(readFile(notAFolder), "x") << "nothing is moved or overwritten";
}

TEST_F(SavedPrefsTest, OpeningMakesAMissingFolder) {
  SavedPrefs::open((dir / "new" / "folder").string());
  SavedPrefs::setInt("Game", 1);
  EXPECT_EQ(SavedPrefs::path(), (dir / "new" / "folder" / "prefs.db").string());
  EXPECT_EQ(Log::countContaining("storage"), 0);
}

TEST_F(SavedPrefsTest, FirstUseOpensTheDataFolderAndWritesAreTraced) {
  std::string trace = (dir / "trace.jsonl").string();
  Trace::open(trace);
  DataFolder::setOverride((dir / "data").string());
  SavedPrefs::setInt("showAds", 5);
  SavedPrefs::setString("RemoveAds", "true");
  const std::string notUtf8 = "\xff\xfe broken";
  SavedPrefs::setString(notUtf8, notUtf8);  // traced with replacement characters, stored as given
  EXPECT_EQ(SavedPrefs::getString(notUtf8), notUtf8);
  Trace::close();
  EXPECT_EQ(SavedPrefs::path(), (dir / "data" / "prefs.db").string());
  std::ifstream in(trace);
  std::vector<nlohmann::json> prefs;
  for (std::string line; std::getline(in, line);)
    if (auto e = nlohmann::json::parse(line); e["ev"] == "pref")
      prefs.push_back({{"key", e["key"]}, {"value", e["value"]}});
  ASSERT_EQ(prefs.size(), 3u);
  prefs.pop_back();
  EXPECT_EQ(prefs, (std::vector<nlohmann::json>{{{"key", "showAds"}, {"value", 5}},
                                                {{"key", "RemoveAds"}, {"value", "true"}}}));
}

TEST_F(SavedPrefsTest, TheFileAloneHoldsTheProgressAfterAFrameAFocusLossAndQuitting) {
  // A backup or copy of prefs.db without its WAL keeps what was saved, once the moment has passed.
  Engine engine;
  GameLoop loop(engine, 1.0 / 60.0);
  const std::pair<const char*, std::function<void()>> moments[] = {
      {"the end of the frame that wrote", [&] { loop.step(); }},
      {"going to the background", [] { Application::setFocused(false); }},
      {"quitting", [] { SavedPrefs::close(); }},
  };
  int level = 0;
  for (auto& [moment, pass] : moments) {
    SCOPED_TRACE(moment);
    SavedPrefs::open(dir.string());
    SavedPrefs::setInt("UnlockedLevels0", ++level);
    pass();
    EXPECT_EQ(inFileAlone(dir, "UnlockedLevels0"), level);
    Application::setFocused(true);
  }
  EXPECT_EQ(Log::countContaining("storage"), 0);
}

TEST_F(SavedPrefsTest, KilledAnyMomentTheStoreKeepsEveryFinishedWrite) {
  for (int killAfter : {3, 25, 80}) {
    SCOPED_TRACE(killAfter);
    SavedPrefs::close();
    fs::remove_all(dir);
    fs::create_directories(dir);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      SavedPrefs::open(dir.string());
      for (int i = 1;; ++i) {
        SavedPrefs::setInt("n", i);
        SavedPrefs::setString("s", std::to_string(i));
        if (i % 5 == 0) SavedPrefs::checkpoint();  // kills land in checkpoints too
        if (write(pipeEnds[1], &i, sizeof i) != sizeof i) _exit(1);
      }
    }
    close(pipeEnds[1]);
    int last = 0, got = 0;
    while (last < killAfter && read(pipeEnds[0], &got, sizeof got) == sizeof got) last = got;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(pipeEnds[0], &got, sizeof got) == sizeof got) last = got;  // reported before it died
    close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    Log::clearHistory();
    SavedPrefs::open(dir.string());
    int n = SavedPrefs::getInt("n");
    EXPECT_GE(n, last);
    EXPECT_LE(n, last + 1);                      // the write under way may have finished
    std::string s = SavedPrefs::getString("s");  // written just after n: the same step or the one before
    EXPECT_TRUE(s == std::to_string(n) || s == std::to_string(n - 1)) << s << " after n = " << n;
    EXPECT_EQ(Log::countContaining("storage"), 0) << "no damage to report";
  }
}

TEST_F(SavedPrefsTest, AReadOnlyFolderShowsTheSavedProgressAndLogsWrites) {
  SavedPrefs::open(dir.string());
  SavedPrefs::setInt("UnlockedLevels2", 1);
  SavedPrefs::setString("RemoveAds", "true");
  SavedPrefs::close();
  ASSERT_FALSE(fs::exists(dir / "prefs.db-wal")) << "a closed store leaves its file alone";
  fs::permissions(dir / "prefs.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Root may write anywhere: play the run as an ordinary user.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
    Log::clearHistory();
    SavedPrefs::open(dir.string());
    int fails = 0;
    if (SavedPrefs::getInt("UnlockedLevels2") != 1) fails |= 1;
    if (SavedPrefs::getString("RemoveAds") != "true") fails |= 2;
    SavedPrefs::setInt("UnlockedLevels3", 1);
    if (Log::countContaining("could not save \"UnlockedLevels3\"") != 1) fails |= 4;
    if (Log::countContaining("cannot be changed") != 1) fails |= 8;
    if (SavedPrefs::path() != (dir / "prefs.db").string()) fails |= 16;
    SavedPrefs::close();
    _exit(fails);
  }
  int status = 0;
  waitpid(child, &status, 0);
  fs::permissions(dir, fs::perms::owner_all);
  fs::permissions(dir / "prefs.db", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: level missing, 2: string missing, 4: write not logged, "
                                       "8: read-only not reported, 16: not the folder's store, 10: no user";
  EXPECT_EQ(filesStartingWith(dir, "prefs.db").size(), 1u) << "nothing moved aside or added";
}

TEST_F(SavedPrefsTest, AWriteRefusedByAFullDiskHoldsForTheRunAndIsSavedWhenThereIsRoomAgain) {
  Engine engine;
  GameLoop loop(engine, 1.0 / 60.0);
  const std::pair<const char*, std::function<void()>> retries[] = {
      {"the end of a frame that wrote", [&] { SavedPrefs::setInt("Game", 1), loop.step(); }},
      {"going to the background", [] { Application::setFocused(false); }},
      {"quitting", [] { SavedPrefs::close(); }},
  };
  for (auto& [retry, pass] : retries) {
    SCOPED_TRACE(retry);
    SavedPrefs::close();
    fs::remove_all(dir);
    Log::clearHistory();
    SavedPrefs::open(dir.string());
    SavedPrefs::setInt("UnlockedLevels0", 1);
    SavedPrefs::setString("RemoveAds", "true");
    SavedPrefs::checkpoint();
    {
      FullDisk full;
      EXPECT_FALSE(SavedPrefs::setInt("UnlockedLevels1", 1));  // the mission just won
      SavedPrefs::setInt("UnlockedLevels1", 1);                // Next pressed twice
      SavedPrefs::setString("RemoveAds", "false");
      SavedPrefs::deleteKey("UnlockedLevels0");
      SavedPrefs::setInt("UnlockedLevels0", 1);
      loop.step();                     // the checkpoint tries again and fails again
      Application::setFocused(false);  // and so does the focus loss
      Application::setFocused(true);
      EXPECT_EQ(SavedPrefs::getInt("UnlockedLevels1"), 1) << "the level map shows the next mission open";
      EXPECT_EQ(SavedPrefs::getString("RemoveAds"), "false");
      EXPECT_EQ(Log::countContaining("storage: error: could not save"), 1) << "one line, not one per write";
    }
    EXPECT_EQ(inFileAlone(dir, "UnlockedLevels0"), 1) << "what was saved before is whole";
    EXPECT_EQ(inFileAlone(dir, "UnlockedLevels1"), -1);
    pass();
    Application::setFocused(true);
    EXPECT_EQ(inFileAlone(dir, "UnlockedLevels1"), 1);
    SavedPrefs::close();
    SavedPrefs::open(dir.string());
    EXPECT_EQ(SavedPrefs::getInt("UnlockedLevels0"), 1);
    EXPECT_EQ(SavedPrefs::getInt("UnlockedLevels1"), 1);
    EXPECT_EQ(SavedPrefs::getString("RemoveAds"), "false");
    EXPECT_EQ(Log::countContaining("storage: error"), 1);
  }
}

TEST_F(SavedPrefsTest, ClearingAllOnAFullDiskHoldsAndLaterWritesStayOnTop) {
  SavedPrefs::open(dir.string());
  SavedPrefs::setInt("UnlockedLevels0", 1);
  SavedPrefs::setInt("Music", 1);
  SavedPrefs::checkpoint();
  {
    FullDisk full;
    SavedPrefs::deleteAll();
    SavedPrefs::setInt("Music", 0);
    EXPECT_FALSE(SavedPrefs::hasKey("UnlockedLevels0"));
    EXPECT_TRUE(SavedPrefs::hasKey("Music"));
  }
  SavedPrefs::setInt("Volume", 1);  // room again: the clearing goes first, then this write
  EXPECT_FALSE(SavedPrefs::hasKey("UnlockedLevels0"));
  EXPECT_EQ(SavedPrefs::getInt("Volume"), 1);
  SavedPrefs::close();
  SavedPrefs::open(dir.string());
  EXPECT_FALSE(SavedPrefs::hasKey("UnlockedLevels0"));
  EXPECT_EQ(SavedPrefs::get("Music"), SavedPrefs::Value{0});
  EXPECT_EQ(SavedPrefs::getInt("Volume"), 1);
  EXPECT_EQ(Log::countContaining("storage: error"), 1);
}
