#include "platform/storage/SavedPrefs.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <filesystem>
#include <functional>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/storage/DataFolder.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.db";
constexpr const char* kInMemory = ":memory:";

struct Store {
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  std::string path;
};

Store g_store;

void closeDb() {
  for (sqlite3_stmt* s : {g_store.get, g_store.put, g_store.remove, g_store.removeAll}) sqlite3_finalize(s);
  sqlite3_close_v2(g_store.db);
  g_store = Store{};
}

std::string sqliteError() { return g_store.db ? sqlite3_errmsg(g_store.db) : "out of memory"; }

/// Opens and checks the store at path; "" or what is wrong with it.
std::string tryOpen(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &g_store.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK)
    return sqliteError();
  g_store.path = path;
  sqlite3_busy_timeout(g_store.db, 2000);
  // WAL keeps the file whole if the app dies mid-write; FULL syncs every commit.
  const char* setup =
      "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);";
  if (sqlite3_exec(g_store.db, setup, nullptr, nullptr, nullptr) != SQLITE_OK) return sqliteError();
  std::string check;
  auto collect = [](void* out, int, char** values, char**) {
    *static_cast<std::string*>(out) += values[0] ? values[0] : "";
    return 0;
  };
  if (sqlite3_exec(g_store.db, "PRAGMA quick_check;", collect, &check, nullptr) != SQLITE_OK)
    return sqliteError();
  if (check != "ok") return "integrity check: " + check.substr(0, 200);
  struct {
    sqlite3_stmt** slot;
    const char* sql;
  } statements[] = {
      {&g_store.get, "SELECT value FROM prefs WHERE key = ?1"},
      {&g_store.put,
       "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
       "excluded.value"},
      {&g_store.remove, "DELETE FROM prefs WHERE key = ?1"},
      {&g_store.removeAll, "DELETE FROM prefs"},
  };
  for (auto& [slot, sql] : statements)
    if (sqlite3_prepare_v2(g_store.db, sql, -1, slot, nullptr) != SQLITE_OK) return sqliteError();
  return "";
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

/// Renames the store (and its WAL files, which belong to it) to a free
/// "prefs.db.corrupt-TIME[-N]"; returns the new name, or "" and why not.
std::string moveAside(const std::string& path, std::string& why) {
  std::string base = path + ".corrupt-" + timestamp(), aside = base;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n)
    aside = base + "-" + std::to_string(n);
  fs::rename(path, aside, ec);
  if (ec) {
    why = ec.message();
    return "";
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    if (!fs::exists(path + suffix, ec)) continue;
    fs::rename(path + suffix, aside + suffix, ec);
    if (ec) fs::remove(path + suffix, ec);  // a stale log must never be replayed into the fresh store
  }
  return aside;
}

void openMemory() {
  closeDb();
  tryOpen(kInMemory);
}

/// Opens the store at path; an unusable one is moved aside and replaced, with one log line.
void openAt(const std::string& path) {
  closeDb();
  std::error_code ec;
  bool existed = fs::exists(path, ec);
  std::string problem = tryOpen(path);
  if (problem.empty()) return;
  closeDb();
  if (!existed) {
    openMemory();
    Log::error("storage",
               "cannot create " + path + " (" + problem + "): prefs are kept in memory for this run");
    return;
  }
  std::string why;
  std::string aside = moveAside(path, why);
  if (aside.empty()) {
    openMemory();
    Log::error("storage", path + " cannot be used (" + problem + ") nor moved aside (" + why +
                              "): prefs are kept in memory for this run");
    return;
  }
  std::string fresh = tryOpen(path);
  if (!fresh.empty()) {
    openMemory();
    Log::error("storage", path + " was unreadable (" + problem + ") and is kept as " + aside +
                              "; a fresh store cannot be made (" + fresh +
                              "): prefs are kept in memory for this run");
    return;
  }
  Log::error("storage",
             path + " was unreadable (" + problem + "): kept as " + aside + ", starting a fresh store");
}

void ensureOpen() {
  if (g_store.db) return;
  std::string file = DataFolder::file(kFileName);
  if (file.empty())
    openMemory();
  else
    openAt(file);
}

bool damaged(int rc) { return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB; }

/// Runs one statement step; a store found damaged mid-run is replaced and the step tried once more.
int run(const std::function<int()>& step) {
  ensureOpen();
  int rc = step();
  if (damaged(rc) && g_store.path != kInMemory) {
    openAt(g_store.path);
    rc = step();
  }
  return rc;
}

int finish(sqlite3_stmt* s, int rc) {
  int reset = sqlite3_reset(s);
  return rc == SQLITE_ROW || rc == SQLITE_DONE ? (reset == SQLITE_OK ? rc : reset) : rc;
}

void put(const std::string& key, const std::function<void(sqlite3_stmt*)>& bindValue, nlohmann::json traced) {
  int rc = run([&] {
    sqlite3_stmt* s = g_store.put;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bindValue(s);
    return finish(s, sqlite3_step(s));
  });
  if (rc != SQLITE_DONE) {
    Log::error("storage", "could not save \"" + key + "\": " + sqliteError());
    return;
  }
  Trace::event("pref", {{"key", key}, {"value", std::move(traced)}});
}

}  // namespace

void SavedPrefs::open(const std::string& dataDir) {
  if (dataDir.empty()) return openMemory();
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  openAt((fs::path(dataDir) / kFileName).string());
}

void SavedPrefs::close() { closeDb(); }

std::string SavedPrefs::path() { return g_store.path; }

std::optional<SavedPrefs::Value> SavedPrefs::get(const std::string& key) {
  std::optional<Value> value;
  int rc = run([&] {
    value.reset();
    sqlite3_stmt* s = g_store.get;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int step = sqlite3_step(s);
    if (step == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(s, 0);
      value = static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
    } else if (step == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_TEXT) {
      auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      value = std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    }
    return finish(s, step);
  });
  if (rc != SQLITE_ROW && rc != SQLITE_DONE)
    Log::error("storage", "could not read \"" + key + "\": " + sqliteError());
  return value;
}

int SavedPrefs::getInt(const std::string& key) {
  auto v = get(key);
  return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : 0;
}

std::string SavedPrefs::getString(const std::string& key) {
  auto v = get(key);
  return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "";
}

void SavedPrefs::setInt(const std::string& key, int value) {
  put(
      key, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 2, value); }, value);
}

void SavedPrefs::setString(const std::string& key, const std::string& value) {
  put(
      key,
      [&value](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
      },
      value);
}

bool SavedPrefs::hasKey(const std::string& key) { return get(key).has_value(); }

void SavedPrefs::deleteKey(const std::string& key) {
  int rc = run([&] {
    sqlite3_stmt* s = g_store.remove;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return finish(s, sqlite3_step(s));
  });
  if (rc != SQLITE_DONE)
    Log::error("storage", "could not delete \"" + key + "\": " + sqliteError());
  else
    Trace::event("pref", {{"key", key}, {"value", nullptr}});
}

void SavedPrefs::deleteAll() {
  int rc = run([] { return finish(g_store.removeAll, sqlite3_step(g_store.removeAll)); });
  if (rc != SQLITE_DONE)
    Log::error("storage", "could not delete the prefs: " + sqliteError());
  else
    Log::write("storage", "all prefs deleted");
}

}  // namespace engine
