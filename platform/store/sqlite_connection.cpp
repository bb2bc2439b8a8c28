#include "platform/store/sqlite_connection.h"

#include <sqlite3.h>

#include <array>
#include <fstream>
#include <limits>
#include <string_view>
#include <vector>

namespace engine {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
// value has no declared type, so SQLite keeps integers and text exactly as bound.
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

constexpr int kBusyTimeoutMs = 2000;

bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ErrorText(sqlite3* db, int code) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  if (text.empty()) text = sqlite3_errstr(code);
  return text;
}

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

// Runs sql and collects the first column of every row as text.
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

SqliteConnection::OpenResult Fail(SqliteConnection::Failure failure, std::string message) {
  return {nullptr, failure, std::move(message)};
}

SqliteConnection::OpenResult FailFrom(sqlite3* db, int rc, const std::string& what) {
  return Fail(IsDamage(rc) ? SqliteConnection::Failure::Unusable : SqliteConnection::Failure::CannotOpen,
              what + ": " + ErrorText(db, rc));
}

// Decides whether path can be used without changing it: the header is read
// by hand, and SQLite only looks through a read-only connection that neither
// checkpoints nor removes the log on close, so that a file that gets moved
// aside keeps its log and its bytes.
SqliteConnection::OpenResult Check(const std::filesystem::path& path) {
  using Failure = SqliteConnection::Failure;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return {};  // missing: a fresh store
    return Fail(Failure::CannotOpen, "cannot read: " + ec.message());
  }
  if (size == 0) return {};
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(Failure::CannotOpen, "cannot read the file");
    std::array<char, 16> header{};
    in.read(header.data(), header.size());
    if (std::string_view(header.data(), static_cast<std::size_t>(in.gcount())) !=
        std::string_view("SQLite format 3\0", 16))
      return Fail(Failure::Unusable, "file is not a database");
  }

  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
  if (rc != SQLITE_OK) return FailFrom(raw, rc, "cannot open");
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  std::vector<std::string> rows;
  rc = Query(raw, "PRAGMA quick_check", rows);
  if (rc != SQLITE_OK) return FailFrom(raw, rc, "integrity check failed");
  if (rows.empty() || rows.front() != "ok")
    return Fail(Failure::Unusable,
                "integrity check failed: " + (rows.empty() ? std::string("no result") : rows.front()));

  rows.clear();
  rc = Query(raw, "SELECT name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", rows);
  if (rc != SQLITE_OK) return FailFrom(raw, rc, "cannot read schema");
  if (rows.empty()) return {};  // a database without tables: a fresh store
  std::vector<std::string> columns;
  if (rows != std::vector<std::string>{"prefs"} ||
      Query(raw, "SELECT name FROM pragma_table_info('prefs')", columns) != SQLITE_OK ||
      columns != std::vector<std::string>{"key", "value"})
    return Fail(Failure::Unusable, "not a preferences database (unexpected schema)");
  return {};
}

}  // namespace

SqliteConnection::OpenResult SqliteConnection::Open(const std::filesystem::path& path,
                                                    std::map<std::string, KeyValueStore::Value, std::less<>>& values,
                                                    int& skipped) {
  values.clear();
  skipped = 0;
  if (auto checked = Check(path); checked.failure != Failure::None) return checked;

  sqlite3* raw = nullptr;
  int rc =
      sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  // From here the connection owns raw, even when opening failed.
  std::unique_ptr<SqliteConnection> conn(new SqliteConnection(raw));
  if (rc != SQLITE_OK) return FailFrom(raw, rc, "cannot open");
  sqlite3* db = raw;
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  // WAL with synchronous=NORMAL makes each commit reach the log file before
  // it returns, which survives a killed process; Checkpoint syncs to disk.
  std::vector<std::string> rows;
  rc = Query(db, "PRAGMA journal_mode=WAL", rows);
  if (rc != SQLITE_OK) return FailFrom(db, rc, "cannot switch to WAL");
  rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return FailFrom(db, rc, "cannot configure");
  rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return FailFrom(db, rc, "cannot create table");

  {
    Statement all;
    rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &all.stmt, nullptr);
    if (rc != SQLITE_OK) return FailFrom(db, rc, "cannot read entries");
    while ((rc = sqlite3_step(all.stmt)) == SQLITE_ROW) {
      if (sqlite3_column_type(all.stmt, 0) != SQLITE_TEXT) {
        ++skipped;
        continue;
      }
      const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(all.stmt, 0));
      std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(all.stmt, 0)));
      switch (sqlite3_column_type(all.stmt, 1)) {
        case SQLITE_INTEGER: {
          const sqlite3_int64 v = sqlite3_column_int64(all.stmt, 1);
          if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
            ++skipped;
            break;
          }
          values.insert_or_assign(std::move(key), static_cast<std::int32_t>(v));
          break;
        }
        case SQLITE_TEXT: {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all.stmt, 1));
          values.insert_or_assign(std::move(key),
                                  std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(all.stmt, 1))));
          break;
        }
        default:
          ++skipped;
      }
    }
    if (rc != SQLITE_DONE) {
      values.clear();
      return FailFrom(db, rc, "cannot read entries");
    }
  }

  rc = sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &conn->upsert_, nullptr);
  if (rc != SQLITE_OK) {
    values.clear();
    return FailFrom(db, rc, "cannot prepare writes");
  }
  return {std::move(conn), Failure::None, {}};
}

SqliteConnection::~SqliteConnection() {
  sqlite3_finalize(upsert_);
  // Closing the last connection checkpoints and removes the log.
  sqlite3_close_v2(db_);
}

bool SqliteConnection::Upsert(const std::string& key, const KeyValueStore::Value& value, std::string& error) {
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int(upsert_, 2, *number);
  } else {
    const auto& text = std::get<std::string>(value);
    sqlite3_bind_text(upsert_, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  const int rc = sqlite3_step(upsert_);
  if (rc != SQLITE_DONE) error = ErrorText(db_, rc);
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  return rc == SQLITE_DONE;
}

bool SqliteConnection::Checkpoint(std::string& error) {
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    error = ErrorText(db_, rc);
    return false;
  }
  return true;
}

}  // namespace engine
