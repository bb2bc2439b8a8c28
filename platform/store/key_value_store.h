#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class SqliteConnection;

// The game's saved preferences: string keys holding a 32-bit signed integer or
// a string, kept in <dataDir>/prefs.db (SQLite in WAL mode).
//
// - Keys are case-sensitive and compared byte for byte.
// - A key holds one type at a time; writing the other type replaces it. There
//   is no conversion: GetInt on a string key returns the default, GetString on
//   an int key returns "", exactly as for a missing key. HasKey is true for
//   either type.
// - A write that returned true is committed to the write-ahead log before it
//   returns, so it survives the process being killed right after (not a power
//   cut). Flush checkpoints the log into the database and syncs both to disk.
// - A write that fails (disk full, read-only file, I/O error) returns false.
//   The key keeps its previous value on disk and in what the getters return:
//   reads never show a value that was not stored. The first failure of each
//   key, and the first failed flush, are logged with their reason; later
//   ones are counted, and the store logs the counts when it closes.
// - A prefs.db that is not a database, fails `PRAGMA quick_check` or has a
//   foreign schema is logged once, moved aside with its -wal/-shm to
//   prefs.db.corrupt-YYYYMMDD-HHMMSS (a counter is appended if that name is
//   taken; the file is never deleted; a kill while moving leaves the whole set
//   under one name) and replaced by a new store holding every entry that
//   could still be read from it (logged with their count).
// - When prefs.db cannot be opened for writing (read-only folder, full disk)
//   it is opened read-only: the saved values are served, that is logged, and
//   every write fails with a log line; nothing on disk is changed.
// - A log (-wal) found without its database is moved aside, never deleted; a
//   damaged log frame, after which SQLite drops the later commits, is logged
//   and a copy of the log is kept. A 0-byte prefs.db is logged and reused.
// - If no store can be opened at all (folder cannot be created, file cannot be
//   moved aside), that is logged; the store then serves defaults and every
//   write fails. Open never returns null and never throws.
// - Reads are served from memory. Use from one thread at a time.
class KeyValueStore {
 public:
  using Value = std::variant<std::int32_t, std::string>;
  using Log = std::function<void(const std::string&)>;

  // Opens or creates <dataDir>/prefs.db, creating dataDir if missing.
  // log receives one line per problem; it may be empty.
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& dataDir, Log log);

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // The int under key, 0 when absent or a string.
  int GetInt(const std::string& key) const;
  // The int under key, defaultValue when absent or a string.
  int GetInt(const std::string& key, int defaultValue) const;
  // The string under key, "" when absent or an int.
  std::string GetString(const std::string& key) const;
  // True when key holds a value of either type.
  bool HasKey(const std::string& key) const;
  // The value under key with its type, nullopt when absent.
  std::optional<Value> Get(const std::string& key) const;
  // Every key and value, sorted by key (byte order).
  std::vector<std::pair<std::string, Value>> Entries() const;

  // Stores value under key; true once it is committed (see above).
  bool SetInt(const std::string& key, std::int32_t value);
  bool SetString(const std::string& key, const std::string& value);
  // Stores every entry in one commit: after a kill either all of them are
  // there or none is. True once committed.
  bool SetAll(const std::vector<std::pair<std::string, Value>>& entries);

  // Makes every accepted write durable on disk (checkpoint and sync).
  // False, with a log line, when that failed.
  bool Flush();

  // <dataDir>/prefs.db.
  const std::filesystem::path& FilePath() const { return filePath_; }
  // False when no store could be opened (every write then fails).
  bool IsOpen() const { return db_ != nullptr; }

 private:
  KeyValueStore(std::filesystem::path filePath, Log log);
  bool Write(const std::string& key, Value value);
  void Report(const std::string& line) const;
  // Logs line when it is the first failure of one of keys; counts it always.
  void ReportFailedSave(std::span<const std::string> keys, const std::string& line);
  void ReportFailedFlush(const std::string& line);
  // Moves a log found without its database out of the new store's way.
  void SetAsideStrayLog();
  // Writes entries saved from a damaged store into the new one.
  void Restore(const std::vector<std::pair<std::string, Value>>& entries);

  std::filesystem::path filePath_;
  Log log_;
  std::unique_ptr<SqliteConnection> db_;              // null when no store could be opened
  std::map<std::string, Value, std::less<>> values_;  // mirrors the table
  std::string readOnlyReason_;                        // set when open for reading only
  std::map<std::string, int, std::less<>> failedSaves_;  // key -> failed writes of it
  int failedFlushes_ = 0;
};

}  // namespace engine
