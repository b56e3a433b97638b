#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SavedPrefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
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
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs (name TEXT); INSERT INTO prefs VALUES ('x');", nullptr, nullptr,
                      nullptr);
         sqlite3_close(db);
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
