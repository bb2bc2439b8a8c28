#pragma once

// Reading a prefs.db without changing it, private to the store: shared by
// the connection's checks and the salvage of a damaged file.

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/key_value_store.h"

namespace engine::store_sql {

inline constexpr int kBusyTimeoutMs = 2000;

using Values = std::map<std::string, KeyValueStore::Value, std::less<>>;

// True for the result codes of a file that is damaged or not a database.
bool IsDamage(int code);
// SQLite's message for code on db (or for code alone).
std::string ErrorText(sqlite3* db, int code);

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

// Runs sql and collects the first column of every row as text.
int Query(sqlite3* db, const char* sql, std::vector<std::string>& rows);

// Opens path for reading only, without writing or checkpointing anything,
// and checks that it reads. Reading a WAL database needs its -shm index;
// where that cannot be created (read-only folder, full disk) and no log with
// data sits beside the file, the file alone is the whole store, so it is
// read as immutable.
int OpenForReading(const std::filesystem::path& path, sqlite3*& db);

// Reads the rows of a "SELECT key, value" statement into values until the
// end or the first error, counting rows of a type the store never writes in
// skipped; returns the last result code (SQLITE_DONE at the end).
int ReadRows(sqlite3* db, const char* sql, Values& values, int& skipped);

}  // namespace engine::store_sql
