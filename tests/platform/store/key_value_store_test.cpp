#include "platform/store/key_value_store.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace engine {
namespace {

using testing_support::TempDir;

struct Lines {
  std::vector<std::string> lines;
  KeyValueStore::Log Sink() {
    return [this](const std::string& line) { lines.push_back(line); };
  }
};

struct Case {
  const char* name;
  std::function<void(KeyValueStore&)> write;  // run on the key "k"
  bool has;
  int asInt;         // GetInt("k")
  int asIntOrSeven;  // GetInt("k", 7)
  std::string asString;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"absent", [](KeyValueStore&) {}, false, 0, 7, ""},
      {"int", [](KeyValueStore& s) { s.SetInt("k", 42); }, true, 42, 42, ""},
      {"zero is not absent", [](KeyValueStore& s) { s.SetInt("k", 0); }, true, 0, 0, ""},
      {"int min", [](KeyValueStore& s) { s.SetInt("k", INT_MIN); }, true, INT_MIN, INT_MIN, ""},
      {"int max", [](KeyValueStore& s) { s.SetInt("k", INT_MAX); }, true, INT_MAX, INT_MAX, ""},
      {"int overwritten",
       [](KeyValueStore& s) {
         s.SetInt("k", 1);
         s.SetInt("k", -5);
       },
       true, -5, -5, ""},
      {"string", [](KeyValueStore& s) { s.SetString("k", "hello"); }, true, 0, 7, "hello"},
      {"empty string is not absent", [](KeyValueStore& s) { s.SetString("k", ""); }, true, 0, 7, ""},
      {"digits stay a string", [](KeyValueStore& s) { s.SetString("k", "12"); }, true, 0, 7, "12"},
      {"utf-8 and nul bytes", [](KeyValueStore& s) { s.SetString("k", std::string("d\xc3\xa9j\0\xc3\xa0", 7)); }, true,
       0, 7, std::string("d\xc3\xa9j\0\xc3\xa0", 7)},
      {"string replaces int",
       [](KeyValueStore& s) {
         s.SetInt("k", 3);
         s.SetString("k", "x");
       },
       true, 0, 7, "x"},
      {"int replaces string",
       [](KeyValueStore& s) {
         s.SetString("k", "x");
         s.SetInt("k", 3);
       },
       true, 3, 3, ""},
  };
  return cases;
}

void ExpectCase(const KeyValueStore& store, const Case& c, const char* when) {
  SCOPED_TRACE(std::string(c.name) + " (" + when + ")");
  EXPECT_EQ(store.HasKey("k"), c.has);
  EXPECT_EQ(store.GetInt("k"), c.asInt);
  EXPECT_EQ(store.GetInt("k", 7), c.asIntOrSeven);
  EXPECT_EQ(store.GetString("k"), c.asString);
}

TEST(KeyValueStore, ValuesDefaultsAndTypesSurviveARestart) {
  for (const Case& c : Cases()) {
    TempDir dir;
    Lines log;
    {
      auto store = KeyValueStore::Open(dir.path(), log.Sink());
      c.write(*store);
      ExpectCase(*store, c, "written");
    }
    auto reopened = KeyValueStore::Open(dir.path(), log.Sink());
    ExpectCase(*reopened, c, "reopened");
    EXPECT_TRUE(log.lines.empty()) << c.name << ": " << log.lines.front();
  }
}

TEST(KeyValueStore, KeysAreCaseSensitive) {
  TempDir dir;
  {
    auto store = KeyValueStore::Open(dir.path(), {});
    ASSERT_TRUE(store->SetInt("Coins", 1));
    ASSERT_TRUE(store->SetInt("coins", 2));
    ASSERT_TRUE(store->SetString("COINS", "three"));
  }
  auto store = KeyValueStore::Open(dir.path(), {});
  EXPECT_EQ(store->GetInt("Coins"), 1);
  EXPECT_EQ(store->GetInt("coins"), 2);
  EXPECT_EQ(store->GetString("COINS"), "three");
  EXPECT_FALSE(store->HasKey("cOins"));
}

TEST(KeyValueStore, EntriesAreSortedWithTheirTypes) {
  TempDir dir;
  auto store = KeyValueStore::Open(dir.path(), {});
  store->SetString("b", "two");
  store->SetInt("a", 1);
  store->SetInt("B", 0);
  store->SetString("a", "one");  // replaces the int
  using Entry = std::pair<std::string, KeyValueStore::Value>;
  const std::vector<Entry> expected = {{"B", 0}, {"a", std::string("one")}, {"b", std::string("two")}};
  EXPECT_EQ(store->Entries(), expected);
  EXPECT_EQ(store->Get("a"), KeyValueStore::Value(std::string("one")));
  EXPECT_EQ(store->Get("missing"), std::nullopt);
}

TEST(KeyValueStore, FlushLeavesEverythingInTheDatabaseFile) {
  TempDir dir;
  auto store = KeyValueStore::Open(dir.path(), {});
  for (int i = 0; i < 100; ++i) store->SetInt("level" + std::to_string(i), i);
  EXPECT_TRUE(store->Flush());
  // A truncating checkpoint leaves the log empty: the data is in prefs.db.
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "prefs.db-wal"), 0u);
  auto other = KeyValueStore::Open(dir.path(), {});
  EXPECT_EQ(other->GetInt("level99"), 99);
}

TEST(KeyValueStore, CreatesAMissingDataFolder) {
  TempDir dir;
  const auto nested = dir.path() / "a" / "b";
  {
    auto store = KeyValueStore::Open(nested, {});
    EXPECT_TRUE(store->SetInt("x", 1));
  }
  EXPECT_TRUE(std::filesystem::exists(nested / "prefs.db"));
  EXPECT_EQ(KeyValueStore::Open(nested, {})->GetInt("x"), 1);
}

TEST(KeyValueStore, UnusableFolderServesDefaultsAndRefusesWrites) {
  TempDir dir;
  testing_support::WriteFile(dir.path() / "file", "x");  // a file where the folder should be
  Lines log;
  auto store = KeyValueStore::Open(dir.path() / "file", log.Sink());
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_FALSE(store->SetInt("x", 5));
  EXPECT_FALSE(store->HasKey("x"));
  EXPECT_EQ(store->GetInt("x", 9), 9);
  EXPECT_EQ(log.lines.size(), 2u);
}

// Several keys saved together land in one commit: all of them, or (when the
// commit cannot be made) none, in memory and on disk.
TEST(KeyValueStore, SavedTogetherMeansAllOrNothing) {
  TempDir dir;
  Lines log;
  {
    auto store = KeyValueStore::Open(dir.path(), log.Sink());
    store->SetInt("coins", 10);
    EXPECT_TRUE(store->SetAll({{"coins", std::int32_t{210}}, {"claimed", std::int32_t{1}}}));
    EXPECT_EQ(store->GetInt("coins"), 210);
    EXPECT_EQ(store->GetInt("claimed"), 1);

    // Another writer holds the database: the commit fails as a whole.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "prefs.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store->SetAll({{"coins", std::int32_t{410}}, {"claimed", std::int32_t{2}}}));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(store->GetInt("coins"), 210);
    EXPECT_EQ(store->GetInt("claimed"), 1);
  }
  auto reopened = KeyValueStore::Open(dir.path(), log.Sink());
  EXPECT_EQ(reopened->GetInt("coins"), 210);
  EXPECT_EQ(reopened->GetInt("claimed"), 1);
}

}  // namespace
}  // namespace engine
