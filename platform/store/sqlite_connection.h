#pragma once

// One SQLite connection to a prefs.db file, kept private to the store so that
// sqlite3.h stays out of every public header.

#include <filesystem>
#include <memory>
#include <string>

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
    std::string message;  // why it failed
  };

  // Opens path (creating an empty store if the file is missing or empty),
  // switches it to WAL, checks its integrity and schema, and loads every
  // entry into values. Entries of a type the store never writes are skipped
  // and counted in skipped.
  static OpenResult Open(const std::filesystem::path& path,
                         std::map<std::string, KeyValueStore::Value, std::less<>>& values, int& skipped);

  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Inserts or replaces one entry in autocommit; on failure returns false and
  // sets error.
  bool Upsert(const std::string& key, const KeyValueStore::Value& value, std::string& error);

  // Checkpoints the whole log into the database and truncates the log, both
  // synced to disk.
  bool Checkpoint(std::string& error);

 private:
  explicit SqliteConnection(sqlite3* db) : db_(db) {}

  sqlite3* db_;
  sqlite3_stmt* upsert_ = nullptr;  // prepared once, reused for every write
};

}  // namespace engine
