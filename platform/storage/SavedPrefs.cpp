#include "platform/storage/SavedPrefs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/storage/DataFolder.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.db";
constexpr const char* kInMemory = ":memory:";

/// A file path as the path of an SQLite URI.
std::string uriPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

/// True when this process can neither change the file nor make files beside it.
bool writeProtected(const std::string& path) {
  std::string dir = fs::path(path).parent_path().string();
  return ::access(path.c_str(), W_OK) != 0 || ::access(dir.empty() ? "." : dir.c_str(), W_OK) != 0;
}

// The table as this store makes it; SQLite keeps this text, so a table of another shape is seen on open.
constexpr const char* kTable = "prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";

struct Store {
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  std::string path;
  bool readOnly = false;
  bool unsaved = false;            // writes since the last checkpoint
  bool checkpointFailing = false;  // reported once until one succeeds
};

Store g_store;

/// Writes the store refused (a full disk, a read-only file): read back from here for the rest of the
/// run and tried again later, so a won mission stays won. A deletion is kept as no value.
struct Kept {
  std::map<std::string, std::optional<SavedPrefs::Value>> values;
  bool allDeleted = false;  // deleteAll failed: nothing older than `values` counts
  bool retryDue = false;    // a write failed since the last try
  bool failing = false;     // reported once until a write goes through
};

Kept g_kept;

void closeDb() {
  for (sqlite3_stmt* s : {g_store.get, g_store.put, g_store.remove, g_store.removeAll}) sqlite3_finalize(s);
  sqlite3_close_v2(g_store.db);  // the last connection copies the WAL into the file and removes it
  g_store = Store{};
}

std::string sqliteError() { return g_store.db ? sqlite3_errmsg(g_store.db) : "out of memory"; }

/// The rows of a query on one line: columns joined by '|', rows by "; ".
std::string rowsOf(const char* sql, std::string& out) {
  auto collect = [](void* text, int n, char** values, char**) {
    auto& rows = *static_cast<std::string*>(text);
    if (!rows.empty()) rows += "; ";
    for (int i = 0; i < n; ++i) rows += (i ? "|" : "") + std::string(values[i] ? values[i] : "");
    return 0;
  };
  return sqlite3_exec(g_store.db, sql, collect, &out, nullptr) == SQLITE_OK ? "" : sqliteError();
}

/// "" when the store is whole and its prefs table is ours alone (no other columns, checks or triggers,
/// any of which could make every write fail); else what is wrong.
std::string checkStore() {
  std::string check, shape;
  if (std::string error = rowsOf("PRAGMA quick_check;", check); !error.empty()) return error;
  if (check != "ok") return "integrity check: " + check.substr(0, 200);
  const char* schema =
      "SELECT type, name, sql FROM sqlite_master WHERE tbl_name = 'prefs' COLLATE NOCASE ORDER BY name";
  if (std::string error = rowsOf(schema, shape); !error.empty()) return error;
  std::string ours = std::string("table|prefs|CREATE TABLE ") + kTable + "; index|sqlite_autoindex_prefs_1|";
  if (shape == ours) return "";
  std::replace_if(
      shape.begin(), shape.end(), [](char c) { return c >= 0 && c < 0x20; }, ' ');  // one log line
  return "the prefs table is not this game's: " + shape.substr(0, 200);
}

/// Opens and checks the store at path; "" or what is wrong with it. A read-only store is
/// opened as it is, without its WAL when that is missing (it cannot be made beside it).
std::string tryOpen(const std::string& path, bool readOnly) {
  std::string name = path;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (readOnly) {
    flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    std::error_code ec;
    name = "file:" + uriPath(path) + (fs::exists(path + "-wal", ec) ? "" : "?immutable=1");
  }
  if (sqlite3_open_v2(name.c_str(), &g_store.db, flags, nullptr) != SQLITE_OK) return sqliteError();
  g_store.path = path;
  g_store.readOnly = readOnly;
  sqlite3_busy_timeout(g_store.db, 2000);
  // WAL keeps the file whole if the app dies mid-write: a commit is in the log once written, so a killed
  // process loses nothing. NORMAL leaves the syncing to the checkpoint after the frame (log, then file)
  // instead of syncing every commit on the main thread; only a power cut within that frame can undo its
  // writes. Set first, so that making a fresh store syncs less too.
  std::string setup =
      std::string("PRAGMA synchronous=NORMAL; PRAGMA journal_mode=WAL; CREATE TABLE IF NOT EXISTS ") +
      kTable + ";";
  if (!readOnly && sqlite3_exec(g_store.db, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    return sqliteError();
  if (std::string problem = checkStore(); !problem.empty()) return problem;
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
  tryOpen(kInMemory, false);
}

/// Opens the store at path; an unusable one is moved aside and replaced, with one log line.
void openAt(const std::string& path) {
  closeDb();
  std::error_code ec;
  bool existed = fs::exists(path, ec);
  std::string problem = tryOpen(path, false);
  if (problem.empty()) return;
  closeDb();
  // Saved progress in a folder we may not change is shown as it is; writes fail (and are logged).
  if (existed && writeProtected(path)) {
    std::string readOnly = tryOpen(path, true);
    if (readOnly.empty()) {
      Log::error("storage", path + " cannot be changed (" + problem +
                                "): saved progress is read as it is, and nothing is saved in this run");
      return;
    }
    closeDb();
  }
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
  std::string fresh = tryOpen(path, false);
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

/// Keeps a value the store refused; the first refusal of a run of them is logged.
void keep(const std::string& what, const std::string& key, std::optional<SavedPrefs::Value> value) {
  if (!g_kept.failing)
    Log::error("storage", "could not " + what + ": " + sqliteError() +
                              "; kept in memory for this run and tried again at the next checkpoint");
  g_kept.failing = true;
  g_kept.retryDue = true;
  g_kept.values[key] = std::move(value);
}

void bindValue(sqlite3_stmt* s, const SavedPrefs::Value& value) {
  if (auto* i = std::get_if<int>(&value))
    sqlite3_bind_int(s, 2, *i);
  else
    sqlite3_bind_text(s, 2, std::get<std::string>(value).data(),
                      static_cast<int>(std::get<std::string>(value).size()), SQLITE_TRANSIENT);
}

int putRow(const std::string& key, const SavedPrefs::Value& value) {
  sqlite3_stmt* s = g_store.put;
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  bindValue(s, value);
  return finish(s, sqlite3_step(s));
}

int removeRow(const std::string& key) {
  sqlite3_stmt* s = g_store.remove;
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  return finish(s, sqlite3_step(s));
}

/// Writes the kept values in one transaction: all of them or, on failure, none (they stay kept).
void retryKept() {
  g_kept.retryDue = false;
  if (g_kept.values.empty() && !g_kept.allDeleted) return;
  ensureOpen();
  if (g_store.readOnly) return;
  bool ok = sqlite3_exec(g_store.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok && g_kept.allDeleted) ok = finish(g_store.removeAll, sqlite3_step(g_store.removeAll)) == SQLITE_DONE;
  for (auto it = g_kept.values.begin(); ok && it != g_kept.values.end(); ++it)
    ok = (it->second ? putRow(it->first, *it->second) : removeRow(it->first)) == SQLITE_DONE;
  if (ok) ok = sqlite3_exec(g_store.db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) {
    if (!sqlite3_get_autocommit(g_store.db)) sqlite3_exec(g_store.db, "ROLLBACK", nullptr, nullptr, nullptr);
    return;
  }
  Log::write("storage", "saved the " + std::to_string(g_kept.values.size()) + " values kept in memory");
  g_kept = Kept{};
  g_store.unsaved = true;
}

/// Writes the value, or keeps it when the store refuses it; traced either way, as it holds from now on.
bool put(const std::string& key, const SavedPrefs::Value& value) {
  if (g_kept.allDeleted) retryKept();  // the old rows must go before a new one is written
  bool saved = !g_kept.allDeleted && run([&] { return putRow(key, value); }) == SQLITE_DONE;
  if (saved) {
    g_kept.values.erase(key);  // this value is newer than the one kept
    g_kept.failing = false;
    g_store.unsaved = true;
  } else {
    keep("save \"" + key + "\"", key, value);
  }
  Trace::event("pref",
               {{"key", key}, {"value", std::visit([](auto& v) { return nlohmann::json(v); }, value)}});
  return saved;
}

}  // namespace

void SavedPrefs::open(const std::string& dataDir) {
  g_kept = Kept{};  // another store: what the last one refused is not its business
  if (dataDir.empty()) return openMemory();
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  openAt((fs::path(dataDir) / kFileName).string());
}

std::thread SavedPrefs::openInBackground(const std::string& dataDir) {
  sqlite3_initialize();
  return std::thread([dataDir] { open(dataDir); });
}

void SavedPrefs::close() {
  if (g_store.db) saveAll();
  closeDb();
  g_kept = Kept{};
}

void SavedPrefs::saveAll() {
  retryKept();
  checkpoint();
}

void SavedPrefs::checkpoint() {
  if (g_kept.retryDue || g_store.unsaved) retryKept();  // after a frame that wrote, or tried to
  if (!g_store.unsaved || g_store.readOnly || g_store.path == kInMemory) return;
  g_store.unsaved = false;
  int rc = sqlite3_wal_checkpoint_v2(g_store.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    g_store.unsaved = true;  // the WAL still holds the writes: tried again at the next checkpoint
    if (!g_store.checkpointFailing)
      Log::error("storage", "could not copy the saved prefs into " + g_store.path + ": " + sqliteError());
  }
  g_store.checkpointFailing = rc != SQLITE_OK;
}

std::string SavedPrefs::path() { return g_store.path; }

std::optional<SavedPrefs::Value> SavedPrefs::get(const std::string& key) {
  if (auto it = g_kept.values.find(key); it != g_kept.values.end()) return it->second;
  if (g_kept.allDeleted) return std::nullopt;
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

bool SavedPrefs::setInt(const std::string& key, int value) { return put(key, value); }

bool SavedPrefs::setString(const std::string& key, const std::string& value) { return put(key, value); }

bool SavedPrefs::hasKey(const std::string& key) { return get(key).has_value(); }

void SavedPrefs::deleteKey(const std::string& key) {
  if (g_kept.allDeleted) retryKept();
  if (g_kept.allDeleted || run([&] { return removeRow(key); }) != SQLITE_DONE) {
    keep("delete \"" + key + "\"", key, std::nullopt);
    return;
  }
  g_kept.values.erase(key);
  g_kept.failing = false;
  g_store.unsaved = true;
  Trace::event("pref", {{"key", key}, {"value", nullptr}});
}

void SavedPrefs::deleteAll() {
  int rc = run([] { return finish(g_store.removeAll, sqlite3_step(g_store.removeAll)); });
  if (rc != SQLITE_DONE) {
    if (!g_kept.failing)
      Log::error("storage", "could not delete the prefs: " + sqliteError() + "; done in memory");
    g_kept.values.clear();
    g_kept.failing = g_kept.retryDue = g_kept.allDeleted = true;
    return;
  }
  g_kept = Kept{};  // nothing older than this counts
  g_store.unsaved = true;
  Log::write("storage", "all prefs deleted");
}

}  // namespace engine
