#pragma once

// One SQLite connection to a prefs.db file, kept private to the store so that
// sqlite3.h stays out of every public header.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteConnection {
 public:
  enum class Failure {
    None,
    Unusable,    // not a database, damaged or a foreign schema: move it aside
    CannotOpen,  // I/O, permission or lock trouble: the file may be fine, leave it
  };

  struct OpenResult {
    std::unique_ptr<SqliteConnection> connection;  // null on failure
    Failure failure = Failure::None;
    std::string message;    // why it failed, or why it is open for reading only
    bool readOnly = false;  // open, but writing could not be opened: every write fails
    bool wasEmpty = false;  // the file was there with 0 bytes
  };

  using Entries = std::vector<std::pair<std::string, KeyValueStore::Value>>;

  // Opens path (creating an empty store if the file is missing or empty),
  // switches it to WAL, checks its integrity and schema, and loads every
  // entry into values. Entries of a type the store never writes are skipped
  // and counted in skipped. When the file cannot be opened for writing (a
  // read-only folder, a full disk) it is opened for reading only, without
  // creating or changing any file.
  using Values = std::map<std::string, KeyValueStore::Value, std::less<>>;
  static OpenResult Open(const std::filesystem::path& path, Values& values, int& skipped);

  // Every entry that can still be read from a damaged file, read from both
  // ends of its table so that one bad page loses only the entries on it.
  // Never changes the file.
  static Entries Salvage(const std::filesystem::path& path);

  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Inserts or replaces one entry in autocommit; on failure returns false and
  // sets error.
  bool Upsert(const std::string& key, const KeyValueStore::Value& value, std::string& error);
  // Inserts or replaces every entry in one transaction.
  bool UpsertAll(const Entries& entries, std::string& error);

  // Checkpoints the whole log into the database and truncates the log, both
  // synced to disk.
  bool Checkpoint(std::string& error);

 private:
  explicit SqliteConnection(sqlite3* db) : db_(db) {}
  static OpenResult OpenForWriting(const std::filesystem::path& path, Values& values, int& skipped);
  static OpenResult OpenReadOnly(const std::filesystem::path& path, Values& values, int& skipped);
  // Loads every entry and prepares the write statement.
  static OpenResult Finish(std::unique_ptr<SqliteConnection> conn, Values& values, int& skipped, bool readOnly);

  sqlite3* db_;
  sqlite3_stmt* upsert_ = nullptr;  // prepared once, reused for every write
};

}  // namespace engine
