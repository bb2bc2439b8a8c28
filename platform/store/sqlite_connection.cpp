#include "platform/store/sqlite_connection.h"

#include <sqlite3.h>

#include <array>
#include <fstream>
#include <string_view>
#include <vector>

#include "platform/store/sqlite_read.h"

namespace engine {

using namespace store_sql;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
// value has no declared type, so SQLite keeps integers and text exactly as bound.
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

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
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) return {};  // missing: a fresh store
  if (std::filesystem::is_directory(status)) return Fail(Failure::CannotOpen, "it is a folder, not a file");
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return Fail(Failure::CannotOpen, "cannot read: " + ec.message());
  if (size == 0) {
    SqliteConnection::OpenResult empty;
    empty.wasEmpty = true;
    return empty;
  }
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
  int rc = OpenForReading(path, raw);
  if ((rc & 0xff) == SQLITE_READONLY) {
    // A kill left a transaction to roll back or a log index to rebuild, which
    // only a connection that may write can do; it still checkpoints nothing.
    sqlite3_close_v2(raw);
    raw = nullptr;
    rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_extended_result_codes(raw, 1);
      sqlite3_busy_timeout(raw, kBusyTimeoutMs);
      sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      rc = sqlite3_exec(raw, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    }
  }
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
  if (rc != SQLITE_OK) return FailFrom(raw, rc, "cannot open");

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

// Which of the log and its index were next to the database.
struct SideFiles {
  bool log = false;
  bool index = false;
};

SideFiles SideFilesOf(const std::filesystem::path& path) {
  std::error_code ec;
  return {std::filesystem::exists(path.string() + "-wal", ec), std::filesystem::exists(path.string() + "-shm", ec)};
}

// A write connection that could not be opened (a full disk, a read-only
// medium) may have made an empty log and an index before it failed; they are
// removed again so that the attempt leaves the folder as it was. A log with
// content is never removed, and the index holds no data of its own.
void RemoveNewSideFiles(const std::filesystem::path& path, const SideFiles& before) {
  std::error_code ec;
  const std::string log = path.string() + "-wal";
  if (!before.log && std::filesystem::exists(log, ec) && std::filesystem::file_size(log, ec) == 0 && !ec)
    std::filesystem::remove(log, ec);
  if (!before.index) std::filesystem::remove(path.string() + "-shm", ec);
}

}  // namespace

SqliteConnection::OpenResult SqliteConnection::Open(const std::filesystem::path& path, Values& values, int& skipped) {
  values.clear();
  skipped = 0;
  auto checked = Check(path);
  if (checked.failure != Failure::None) return checked;
  const SideFiles before = SideFilesOf(path);
  auto result = OpenForWriting(path, values, skipped);
  if (result.failure == Failure::CannotOpen) RemoveNewSideFiles(path, before);
  if (result.failure == Failure::CannotOpen && std::filesystem::exists(path)) {
    // The data may be intact where only writing fails: show it, save nothing.
    auto reading = OpenReadOnly(path, values, skipped);
    if (reading.connection) {
      reading.message = result.message;
      result = std::move(reading);
    }
  }
  result.wasEmpty = checked.wasEmpty;
  return result;
}

SqliteConnection::OpenResult SqliteConnection::OpenForWriting(const std::filesystem::path& path, Values& values,
                                                              int& skipped) {
  sqlite3* raw = nullptr;
  int rc =
      sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  // From here the connection owns raw, even when opening failed.
  std::unique_ptr<SqliteConnection> conn(new SqliteConnection(raw));
  if (rc != SQLITE_OK) return FailFrom(raw, rc, "cannot open");
  sqlite3* db = raw;
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // SQLite falls back to reading a file it may not write; that is not a store
  // this can save to.
  if (sqlite3_db_readonly(db, "main") == 1) return Fail(Failure::CannotOpen, "the file is read-only");

  // WAL with synchronous=NORMAL makes each commit reach the log file before
  // it returns, which survives a killed process; Checkpoint syncs to disk.
  // A new store is made without waiting on the disk: the switch to WAL and
  // the table are written unsynced (a store torn by a power cut holds
  // nothing yet, and is moved aside or finished on the next start), and the
  // first checkpoint syncs them with the first saved values.
  std::vector<std::string> rows;
  rc = Query(db, "SELECT count(*) FROM sqlite_schema", rows);
  if (rc != SQLITE_OK) return FailFrom(db, rc, "cannot read schema");
  const bool fresh = rows.size() == 1 && rows.front() == "0";
  if (fresh) {
    rc = sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return FailFrom(db, rc, "cannot configure");
  }
  rows.clear();
  rc = Query(db, "PRAGMA journal_mode=WAL", rows);
  if (rc != SQLITE_OK) return FailFrom(db, rc, "cannot switch to WAL");
  rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return FailFrom(db, rc, "cannot create table");
  rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return FailFrom(db, rc, "cannot configure");
  return Finish(std::move(conn), values, skipped, false);
}

SqliteConnection::OpenResult SqliteConnection::OpenReadOnly(const std::filesystem::path& path, Values& values,
                                                            int& skipped) {
  sqlite3* raw = nullptr;
  const int rc = OpenForReading(path, raw);
  std::unique_ptr<SqliteConnection> conn(new SqliteConnection(raw));
  if (rc != SQLITE_OK) return FailFrom(raw, rc, "cannot open for reading");
  std::vector<std::string> rows;
  if (Query(raw, "SELECT name FROM sqlite_schema WHERE name = 'prefs'", rows) != SQLITE_OK || rows.empty()) {
    // A store with no table yet has nothing to show, and nothing to prepare.
    values.clear();
    OpenResult result{std::move(conn), Failure::None, {}};
    result.readOnly = true;
    return result;
  }
  return Finish(std::move(conn), values, skipped, true);
}

SqliteConnection::OpenResult SqliteConnection::Finish(std::unique_ptr<SqliteConnection> conn, Values& values,
                                                      int& skipped, bool readOnly) {
  values.clear();
  skipped = 0;
  int rc = ReadRows(conn->db_, "SELECT key, value FROM prefs", values, skipped);
  if (rc != SQLITE_DONE) {
    values.clear();
    return FailFrom(conn->db_, rc, "cannot read entries");
  }
  rc = sqlite3_prepare_v3(conn->db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &conn->upsert_, nullptr);
  if (rc != SQLITE_OK) {
    values.clear();
    return FailFrom(conn->db_, rc, "cannot prepare writes");
  }
  OpenResult result{std::move(conn), Failure::None, {}};
  result.readOnly = readOnly;
  return result;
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

bool SqliteConnection::UpsertAll(const Entries& entries, std::string& error) {
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    error = ErrorText(db_, sqlite3_errcode(db_));
    return false;
  }
  for (const auto& [key, value] : entries) {
    if (!Upsert(key, value, error)) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return false;
    }
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    error = ErrorText(db_, sqlite3_errcode(db_));
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  return true;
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
