// What the store does with damage it can partly read: a truncated file, a
// damaged log frame, a log without its database, an empty file, a folder.

#include <sqlite3.h>

#include <gtest/gtest.h>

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

struct Lines {
  std::vector<std::string> lines;
  KeyValueStore::Log Sink() {
    return [this](const std::string& line) { lines.push_back(line); };
  }
  bool Has(const std::string& text) const {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  std::string All() const {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
  }
};

// Files whose name holds part; the -wal and -shm companions only when asked.
std::vector<fs::path> Named(const fs::path& dir, const std::string& part, bool companions = false) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
    if (name.find(part) != std::string::npos && companion == companions) found.push_back(entry.path());
  }
  return found;
}

std::string Value(int i) { return "value-" + std::to_string(i) + std::string(80, 'x'); }

TEST(KeyValueStoreRecovery, ATruncatedStoreKeepsEveryEntryThatCanStillBeRead) {
  TempDir dir;
  {
    auto store = KeyValueStore::Open(dir.path(), {});
    for (int i = 0; i < 400; ++i) ASSERT_TRUE(store->SetString("key" + std::to_string(1000 + i), Value(i)));
    ASSERT_TRUE(store->Flush());
  }
  const std::string bytes = ReadFile(dir.path() / "prefs.db");
  WriteFile(dir.path() / "prefs.db", bytes.substr(0, bytes.size() / 2));

  Lines log;
  auto store = KeyValueStore::Open(dir.path(), log.Sink());
  ASSERT_TRUE(log.Has("is unusable")) << log.All();
  ASSERT_TRUE(log.Has("entries still readable in the damaged store")) << log.All();
  const auto entries = store->Entries();
  EXPECT_GT(entries.size(), 100u) << "about half the entries sit in the half that is left";
  EXPECT_LT(entries.size(), 400u);
  for (const auto& [key, value] : entries)
    EXPECT_EQ(std::get<std::string>(value), Value(std::stoi(key.substr(3)) - 1000)) << key;
  EXPECT_TRUE(log.Has("copied " + std::to_string(entries.size()) + " entries")) << log.All();
  EXPECT_EQ(Named(dir.path(), ".corrupt-").size(), 1u);

  // The copied entries are in the new store on disk, not only in memory.
  store.reset();
  Lines again;
  auto reopened = KeyValueStore::Open(dir.path(), again.Sink());
  EXPECT_TRUE(again.lines.empty()) << again.All();
  EXPECT_EQ(reopened->Entries().size(), entries.size());
}

// Leaves a log of three one-frame commits (coins 10, 20, 30) beside the
// store, as a killed game would, with a byte of one frame's page changed.
std::string WriteLogWithADamagedFrame(const fs::path& file, int damagedFrame) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  EXPECT_EQ(sqlite3_exec(db,
                         "PRAGMA journal_mode=WAL;"
                         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                         "PRAGMA wal_checkpoint(TRUNCATE);"
                         "INSERT INTO prefs VALUES('coins', 10);"
                         "UPDATE prefs SET value = 20;"
                         "UPDATE prefs SET value = 30;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  std::string log = ReadFile(file.string() + "-wal");
  EXPECT_GT(log.size(), 32u + 3 * 24);
  const size_t pageSize = (log.size() - 32) / 3 - 24;
  log[32 + (damagedFrame - 1) * (pageSize + 24) + 24 + 100] ^= 0x55;
  WriteFile(file.string() + "-wal", log);
  return log;
}

TEST(KeyValueStoreRecovery, ADamagedLogFrameIsLoggedAndTheLogKept) {
  TempDir dir;
  const std::string log = WriteLogWithADamagedFrame(dir.path() / "prefs.db", 2);

  Lines lines;
  auto store = KeyValueStore::Open(dir.path(), lines.Sink());
  EXPECT_EQ(store->GetInt("coins"), 10);  // what SQLite reads: the first commit only
  EXPECT_TRUE(lines.Has("prefs.db-wal is damaged (frame 2 is damaged: 1 frames after it (1 commits)")) << lines.All();
  const auto copies = Named(dir.path(), ".damaged-");
  ASSERT_EQ(copies.size(), 1u) << lines.All();
  EXPECT_TRUE(ReadFile(copies[0]) == log);
}

// A kill between the header and the page of a reused log's last frame leaves
// that frame over an older page: the commit in flight is dropped, nothing
// acknowledged is lost, so there is nothing to report.
TEST(KeyValueStoreRecovery, ALastFrameCutShortByAKillIsNotDamage) {
  TempDir dir;
  WriteLogWithADamagedFrame(dir.path() / "prefs.db", 3);

  Lines lines;
  auto store = KeyValueStore::Open(dir.path(), lines.Sink());
  EXPECT_EQ(store->GetInt("coins"), 20);
  EXPECT_TRUE(lines.lines.empty()) << lines.All();
  EXPECT_TRUE(Named(dir.path(), ".damaged-").empty());
}

TEST(KeyValueStoreRecovery, ALogWithoutItsDatabaseIsMovedAsideNotDeleted) {
  TempDir dir;
  WriteFile(dir.path() / "prefs.db-wal", "the last commits of a store that was being moved");
  WriteFile(dir.path() / "prefs.db-shm", "its index");
  Lines lines;
  auto store = KeyValueStore::Open(dir.path(), lines.Sink());
  EXPECT_TRUE(lines.Has("without its database; moved it to")) << lines.All();
  const auto kept = Named(dir.path(), ".leftover-", true);
  ASSERT_EQ(kept.size(), 2u);
  for (const auto& path : kept)
    EXPECT_TRUE(ReadFile(path) ==
                (path.string().ends_with("-wal") ? "the last commits of a store that was being moved" : "its index"));
  EXPECT_TRUE(store->SetInt("coins", 1));
}

TEST(KeyValueStoreRecovery, SmallOddFilesAreNamedInTheLog) {
  struct Case {
    const char* name;
    void (*prepare)(const fs::path& dir);
    const char* expected;
    bool writable;
  };
  const Case cases[] = {
      {"empty file", [](const fs::path& d) { WriteFile(d / "prefs.db", ""); }, "was an empty file (0 bytes)", true},
      {"folder", [](const fs::path& d) { fs::create_directory(d / "prefs.db"); }, "(it is a folder, not a file)",
       false},
  };
  for (const Case& c : cases) {
    TempDir dir;
    c.prepare(dir.path());
    Lines lines;
    auto store = KeyValueStore::Open(dir.path(), lines.Sink());
    EXPECT_TRUE(lines.Has(c.expected)) << c.name << ": " << lines.All();
    EXPECT_FALSE(lines.Has("Success")) << c.name;
    EXPECT_EQ(store->SetInt("coins", 3), c.writable) << c.name;
  }
}

}  // namespace
}  // namespace engine
