// A prefs.db the store cannot use is moved aside, never deleted, reported
// once, and replaced by an empty working store.

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "platform/store/key_value_store.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;
namespace fs = std::filesystem;

// keepLog leaves the write-ahead log in place on close, as a killed writer would.
void RunSql(const fs::path& file, const char* sql, bool keepLog = false) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  if (keepLog) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A real store whose table root page is then overwritten with junk.
void DamagePage(const fs::path& dir) {
  {
    auto store = KeyValueStore::Open(dir, {});
    for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
  }
  std::string bytes = ReadFile(dir / "prefs.db");
  const std::size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
  ASSERT_GE(bytes.size(), 3 * pageSize);
  bytes.replace(pageSize, pageSize, std::string(pageSize, '\xa5'));  // page 2: the table's root
  WriteFile(dir / "prefs.db", bytes);
}

// Every file in dir whose name is prefs.db.corrupt-<stamp>[-n] (no -wal/-shm).
std::vector<fs::path> MovedAside(const fs::path& dir) {
  static const std::regex name(R"(prefs\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir))
    if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
  return found;
}

struct Case {
  const char* name;
  std::function<void(const fs::path& dir)> prepare;
};

TEST(KeyValueStoreCorrupt, UnusableFileIsMovedAsideOnceAndAFreshStoreWorks) {
  const std::vector<Case> cases = {
      {"garbage", [](const fs::path& d) { WriteFile(d / "prefs.db", std::string(4096, 'G') + "not sqlite"); }},
      {"short garbage", [](const fs::path& d) { WriteFile(d / "prefs.db", "hello"); }},
      {"garbage with log files",
       [](const fs::path& d) {
         WriteFile(d / "prefs.db", std::string(8192, '\x01'));
         WriteFile(d / "prefs.db-wal", "old log");
         WriteFile(d / "prefs.db-shm", "old index");
       }},
      {"foreign table",
       [](const fs::path& d) { RunSql(d / "prefs.db", "CREATE TABLE scores(x); INSERT INTO scores VALUES(1);"); }},
      {"foreign table with its log",
       [](const fs::path& d) {
         RunSql(d / "prefs.db", "PRAGMA journal_mode=WAL; CREATE TABLE scores(x); INSERT INTO scores VALUES(1);", true);
         ASSERT_TRUE(fs::exists(d / "prefs.db-wal"));
       }},
      {"prefs table of another shape",
       [](const fs::path& d) { RunSql(d / "prefs.db", "CREATE TABLE prefs(a, b, c);"); }},
      {"damaged page", DamagePage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.prepare(dir.path());
    const std::string original = ReadFile(dir.path() / "prefs.db");
    const bool hadLog = fs::exists(dir.path() / "prefs.db-wal");
    const std::string originalLog = hadLog ? ReadFile(dir.path() / "prefs.db-wal") : "";
    ASSERT_TRUE(!hadLog || !originalLog.empty());

    std::vector<std::string> log;
    auto store = KeyValueStore::Open(dir.path(), [&](const std::string& line) { log.push_back(line); });

    const auto aside = MovedAside(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadFile(aside[0]) == original) << "moved-aside file differs from the original";
    if (hadLog) {
      // The log may hold data; the -shm index is rebuilt by SQLite, so only its move is checked.
      EXPECT_TRUE(ReadFile(aside[0].string() + "-wal") == originalLog) << "log not kept as it was";
      EXPECT_TRUE(fs::exists(aside[0].string() + "-shm"));
    }
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find((dir.path() / "prefs.db").string()), std::string::npos) << log[0];
    EXPECT_NE(log[0].find(aside[0].string()), std::string::npos) << log[0];

    EXPECT_FALSE(store->HasKey("key1"));
    EXPECT_EQ(store->GetInt("coins", 5), 5);
    EXPECT_TRUE(store->SetInt("coins", 12));
    store.reset();

    log.clear();
    auto reopened = KeyValueStore::Open(dir.path(), [&](const std::string& line) { log.push_back(line); });
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(reopened->GetInt("coins"), 12);
    EXPECT_EQ(MovedAside(dir.path()).size(), 1u);
  }
}

TEST(KeyValueStoreCorrupt, ASecondDamagedFileNeverReplacesTheFirst) {
  TempDir dir;
  WriteFile(dir.path() / "prefs.db", std::string(2048, 'A'));
  KeyValueStore::Open(dir.path(), {});
  WriteFile(dir.path() / "prefs.db", std::string(2048, 'B'));
  KeyValueStore::Open(dir.path(), {});

  std::vector<std::string> contents;
  for (const auto& path : MovedAside(dir.path())) contents.push_back(ReadFile(path));
  std::sort(contents.begin(), contents.end());
  EXPECT_TRUE(contents == (std::vector<std::string>{std::string(2048, 'A'), std::string(2048, 'B')}))
      << contents.size() << " files moved aside";
}

}  // namespace
}  // namespace engine
