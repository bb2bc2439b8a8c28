#include "platform/store/sqlite_read.h"

#include <cctype>
#include <limits>

namespace engine::store_sql {
namespace {

bool LogHasData(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path.string() + "-wal", ec);
  return !ec && size > 0;
}

// A rollback journal left by a kill while the store was being made.
bool HasJournal(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path.string() + "-journal", ec);
}

// "file:<path>?immutable=1" with the path percent-encoded.
std::string ImmutableUri(const std::filesystem::path& path) {
  static const char* kHex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : path.string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

// The entry in the current row of a "SELECT key, value" statement, or
// nullopt for a type the store never writes.
std::optional<std::pair<std::string, KeyValueStore::Value>> RowEntry(sqlite3_stmt* stmt) {
  if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) return std::nullopt;
  const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
  switch (sqlite3_column_type(stmt, 1)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
      if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
      return std::pair{std::move(key), KeyValueStore::Value(static_cast<std::int32_t>(v))};
    }
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
      return std::pair{std::move(key), KeyValueStore::Value(
                                           std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1))))};
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ErrorText(sqlite3* db, int code) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  if (text.empty()) text = sqlite3_errstr(code);
  return text;
}

int Query(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
  Statement s;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(s.stmt, 0);
    rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int OpenForReading(const std::filesystem::path& path, sqlite3*& db) {
  auto attempt = [&db](const std::string& name, int extraFlags) {
    sqlite3_close_v2(db);
    db = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | extraFlags, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
  };
  // Without a log or journal to read, the file alone is the whole store: read
  // it as immutable, which makes no log or index file next to it (a full
  // disk, a read-only medium). Otherwise SQLite reads them as it must.
  if (!LogHasData(path) && !HasJournal(path)) {
    const int rc = attempt(ImmutableUri(path), SQLITE_OPEN_URI);
    if (rc == SQLITE_OK || IsDamage(rc)) return rc;
  }
  return attempt(path.string(), 0);
}

int ReadRows(sqlite3* db, const char* sql, Values& values, int& skipped) {
  Statement all;
  int rc = sqlite3_prepare_v2(db, sql, -1, &all.stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(all.stmt)) == SQLITE_ROW) {
    if (auto entry = RowEntry(all.stmt))
      values.insert_or_assign(std::move(entry->first), std::move(entry->second));
    else
      ++skipped;
  }
  return rc;
}

}  // namespace engine::store_sql
