#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "platform/store/sqlite_connection.h"
#include "platform/store/sqlite_read.h"

namespace engine {

using namespace store_sql;

namespace {

// A page that is only partly in the file reads as zeros past its end, which
// would bring back values with zero bytes in them: a copy cut to whole pages
// (with the log beside it) is read instead, in a private temporary folder.
struct WholePageCopy {
  std::filesystem::path folder;
  std::filesystem::path file;
  ~WholePageCopy() {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }
  bool Make(const std::filesystem::path& path) {
    std::string pattern = (std::filesystem::temp_directory_path() / "prefs-salvage-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return false;
    folder = pattern;
    file = folder / "prefs.db";
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < 100) return false;
    std::size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512) return false;
    bytes.resize(bytes.size() / pageSize * pageSize);
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::error_code ec;
    if (std::filesystem::exists(path.string() + "-wal"))
      std::filesystem::copy_file(path.string() + "-wal", file.string() + "-wal", ec);
    return !ec;
  }
};

}  // namespace

SqliteConnection::Entries SqliteConnection::Salvage(const std::filesystem::path& path) {
  WholePageCopy copy;
  if (!copy.Make(path)) return {};
  sqlite3* raw = nullptr;
  const int rc = OpenForReading(copy.file, raw);
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
  Values found;
  if (rc != SQLITE_OK && !IsDamage(rc)) return {};
  // Lets SQLite read a file shorter than its header says, up to where it ends.
  sqlite3_exec(raw, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
  int skipped = 0;
  // A scan stops at the first page it cannot read; the reverse scan then
  // brings back the entries beyond it.
  if (ReadRows(raw, "SELECT key, value FROM prefs ORDER BY key", found, skipped) != SQLITE_DONE)
    ReadRows(raw, "SELECT key, value FROM prefs ORDER BY key DESC", found, skipped);
  return {found.begin(), found.end()};
}

}  // namespace engine
