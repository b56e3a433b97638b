#pragma once

#include <optional>
#include <string>
#include <thread>
#include <variant>

namespace engine {

/// The player's saved integers and strings by key, in an SQLite file
/// (prefs.db in the data folder). Each write is its own transaction and is on
/// disk (in the WAL) when the call returns; a checkpoint copies it into
/// prefs.db, so that file alone holds the progress. A missing key reads 0 or "".
/// A store that cannot be read, or whose table is not ours, is moved aside
/// (kept as prefs.db.corrupt-TIME), reported once in the log and replaced by a
/// fresh one; one in a folder this process may not change is read as it is.
/// A write the store refuses (a full disk, a read-only file) is kept in memory
/// and read back from there for the rest of the run, and tried again at the
/// next checkpoint after a frame that wrote, at focus loss and at close; the
/// first refusal is logged, not every one. A refused write changes nothing
/// already saved. Nothing here ever fails the game. Main thread only, once
/// openInBackground's worker (if any) is joined.
class SavedPrefs {
 public:
  using Value = std::variant<int, std::string>;

  /// Opens DIR/prefs.db. Without a usable folder the values live in memory
  /// for this run. The first use opens the data folder's store by itself.
  static void open(const std::string& dataDir);
  /// Starts open(dataDir) on a worker thread (the launcher's, while the window opens); join it
  /// before any other use. SQLite is set up on the calling thread first: that reads the environment.
  static std::thread openInBackground(const std::string& dataDir);
  /// Closes the store (kept values tried once more, its WAL copied into prefs.db); the next use opens
  /// it again.
  static void close();
  /// Copies the writes made since the last checkpoint into prefs.db; the frame
  /// loop calls it after every frame and when the app goes to the background.
  static void checkpoint();
  /// Tries the values kept in memory again, then checkpoints (the app goes to the background).
  static void saveAll();
  /// The file in use, ":memory:" when there is none, "" when closed.
  static std::string path();

  static int getInt(const std::string& key);
  static std::string getString(const std::string& key);
  /// False when the value could not be saved (the store is read-only, full, locked by another process
  /// past the timeout, or failing): it is kept in memory for the run and tried again later.
  static bool setInt(const std::string& key, int value);
  static bool setString(const std::string& key, const std::string& value);
  static bool hasKey(const std::string& key);
  static void deleteKey(const std::string& key);
  static void deleteAll();
  /// The stored value with its type (for the script driver).
  static std::optional<Value> get(const std::string& key);
};

}  // namespace engine
