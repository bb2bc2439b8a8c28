// Kills a writer of the store (store_kill_child) at random points, again and
// again (in a new folder every tenth time), and after each kill checks the file with PRAGMA integrity_check and
// that every write the writer reported as accepted is there.
//   store_kill_loop CHILD KILLS [SEED]
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

namespace {

struct Totals {
  long acknowledged = 0;
  long lost = 0;
  long integrityFailures = 0;
  long writerFailures = 0;
};

// Reads the stored values; no checkpoint on close, so the log stays as it is.
bool Inspect(const std::filesystem::path& file, std::string& integrity, std::int64_t& counter,
             std::array<std::int64_t, 32>& keys) {
  sqlite3* db = nullptr;
  // Read-write only so that SQLite may roll back or recover what the kill left.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db, 2000);
  integrity.clear();
  counter = 0;
  keys.fill(0);
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
  if (rc == SQLITE_OK)
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) integrity += reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  if (rc != SQLITE_DONE) integrity += std::string("(") + sqlite3_errmsg(db) + ")";
  sqlite3_finalize(s);
  sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &s, nullptr);
  while (s && sqlite3_step(s) == SQLITE_ROW) {
    const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    if (key == "counter")
      counter = sqlite3_column_int64(s, 1);
    else if (key.size() > 1 && key[0] == 'k')
      keys[std::stoi(key.substr(1)) % 32] = std::stoll(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: store_kill_loop CHILD KILLS [SEED]\n");
    return 2;
  }
  const std::string child = argv[1];
  const long kills = std::stol(argv[2]);
  std::mt19937 random(argc > 3 ? std::stoul(argv[3]) : std::random_device{}());
  std::string pattern = (std::filesystem::temp_directory_path() / "store-kill-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return 2;
  const std::filesystem::path dir = pattern;

  Totals totals;
  std::int64_t highestAck = 0;
  std::array<std::int64_t, 32> keyAck{};
  for (long n = 0; n < kills; ++n) {
    if (n % 10 == 0) {
      // A new store every tenth kill, so kills also land while one is created.
      std::error_code ec;
      for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry, ec);
      highestAck = 0;
      keyAck.fill(0);
    }
    int fds[2];
    if (::pipe(fds) != 0) return 2;
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(fds[1], 1);
      ::close(fds[0]);
      ::close(fds[1]);
      ::execl(child.c_str(), child.c_str(), dir.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    // The writer says when it starts opening the store. A third of the kills
    // come within 3 ms of that (while the file is created, checked, moved or
    // opened), the rest after a random number of acknowledged writes, up to a
    // few hundred, and a moment more so that they land inside a write. Counting
    // writes rather than time keeps the mix the same on a busy machine or
    // under an emulator, where a time would mostly land while opening.
    std::int32_t value = 0;
    const auto take = [&] {
      ++totals.acknowledged;
      highestAck = std::max<std::int64_t>(highestAck, value);
      keyAck[value % 32] = std::max<std::int64_t>(keyAck[value % 32], value);
    };
    const bool opening = ::read(fds[0], &value, sizeof value) == sizeof value && value == -1;
    if (opening && std::uniform_int_distribution<int>(0, 2)(random) == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
    } else {
      for (int writes = std::uniform_int_distribution<int>(1, 300)(random);
           writes > 0 && ::read(fds[0], &value, sizeof value) == sizeof value; --writes)
        take();
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 100)(random)));
    }
    ::kill(pid, SIGKILL);
    while (::read(fds[0], &value, sizeof value) == sizeof value) take();
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
      ++totals.writerFailures;
      std::fprintf(stderr, "store_kill_loop: kill %ld: the writer ended by itself (status %d)\n", n, status);
    }

    std::string integrity;
    std::int64_t counter = 0;
    std::array<std::int64_t, 32> keys{};
    if (!std::filesystem::exists(dir / "prefs.db")) {
      if (highestAck > 0) ++totals.lost;
      continue;
    }
    if (!Inspect(dir / "prefs.db", integrity, counter, keys) || integrity != "ok") {
      ++totals.integrityFailures;
      std::fprintf(stderr, "store_kill_loop: kill %ld: integrity check: %s\n", n, integrity.c_str());
    }
    if (counter < highestAck) {
      totals.lost += highestAck - counter;
      std::fprintf(stderr, "store_kill_loop: kill %ld: counter %lld, %lld acknowledged\n", n,
                   static_cast<long long>(counter), static_cast<long long>(highestAck));
    }
    for (size_t k = 0; k < keys.size(); ++k)
      if (keys[k] < keyAck[k]) ++totals.lost;
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::printf(
      "store kill loop: %ld kills, %ld acknowledged writes, %ld lost, %ld integrity failures, %ld writer failures\n",
      kills, totals.acknowledged, totals.lost, totals.integrityFailures, totals.writerFailures);
  return totals.lost == 0 && totals.integrityFailures == 0 && totals.writerFailures == 0 ? 0 : 1;
}
