// A store on a folder the game may not write, or on a full disk, still shows
// the saved progress; writes fail with a log line and nothing on disk changes.
// The store runs in a child process with the restriction applied.

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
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

struct ChildView {
  std::vector<std::string> log;
  int coins = -1;
  bool wrote = true;
  int status = -1;
  std::string Log() const {
    std::string all;
    for (const auto& l : log) all += l + "\n";
    return all;
  }
  bool Logged(const std::string& text) const { return Log().find(text) != std::string::npos; }
};

// Opens the store in dir in a child after restrict() ran there, reads
// "coins", tries to write it, and reports back.
ChildView OpenInChild(const fs::path& dir, const std::function<bool()>& restrict) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    if (!restrict()) ::_exit(20);
    std::string out;
    auto store = KeyValueStore::Open(dir, [&](const std::string& line) { out += "log " + line + "\n"; });
    out += "coins " + std::to_string(store->GetInt("coins", -1)) + "\n";
    out += std::string("wrote ") + (store->SetInt("coins", 99) ? "1" : "0") + "\n";
    store.reset();
    if (::write(fds[1], out.data(), out.size()) != static_cast<ssize_t>(out.size())) ::_exit(21);
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  ChildView view;
  ::waitpid(child, &view.status, 0);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("log ", 0) == 0) view.log.push_back(line.substr(4));
    if (line.rfind("coins ", 0) == 0) view.coins = std::stoi(line.substr(6));
    if (line.rfind("wrote ", 0) == 0) view.wrote = line == "wrote 1";
  }
  return view;
}

// Names and bytes of every file in dir.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadFile(entry.path());
  return files;
}

void SaveCoins(const fs::path& dir, int coins) {
  auto store = KeyValueStore::Open(dir, {});
  ASSERT_TRUE(store->SetInt("coins", coins));
  ASSERT_TRUE(store->SetString("name", std::string(3000, 'n')));  // a few pages
}

void ExpectSavedProgressShownAndNothingWritten(const ChildView& view) {
  ASSERT_TRUE(WIFEXITED(view.status) && WEXITSTATUS(view.status) == 0) << view.status;
  EXPECT_EQ(view.coins, 42) << view.Log();
  EXPECT_TRUE(view.Logged("opened it read-only: saved values are shown, nothing will be saved")) << view.Log();
  EXPECT_FALSE(view.wrote);
  EXPECT_TRUE(view.Logged("cannot save \"coins\"")) << view.Log();
}

TEST(KeyValueStoreDegraded, ReadOnlyFolderShowsTheSavedProgress) {
  TempDir dir;
  SaveCoins(dir.path(), 42);
  ASSERT_EQ(Snapshot(dir.path()).size(), 1u) << "a clean close leaves prefs.db alone";
  const auto before = Snapshot(dir.path());
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(dir.path() / "prefs.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const ChildView view = OpenInChild(dir.path(), [] {
    // Root writes anywhere: the child gives that up to be an ordinary user.
    if (::geteuid() == 0) return ::setgid(65534) == 0 && ::setuid(65534) == 0;
    return true;
  });
  fs::permissions(dir.path(), fs::perms::owner_all);
  ExpectSavedProgressShownAndNothingWritten(view);
  EXPECT_TRUE(Snapshot(dir.path()) == before) << "the read-only folder was changed";
}

TEST(KeyValueStoreDegraded, FullDiskShowsTheSavedProgress) {
  TempDir dir;
  SaveCoins(dir.path(), 42);
  const auto before = Snapshot(dir.path());
  // No file may grow: the -shm index and the log cannot be made, as on a full disk.
  const ChildView view = OpenInChild(dir.path(), [] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, RLIM_INFINITY};
    return ::setrlimit(RLIMIT_FSIZE, &none) == 0;
  });
  ExpectSavedProgressShownAndNothingWritten(view);
  const auto after = Snapshot(dir.path());
  EXPECT_TRUE(after.at("prefs.db") == before.at("prefs.db"));
  for (const auto& [name, bytes] : after) EXPECT_EQ(name, "prefs.db") << "a full disk got a new file";

  // With room again the store is written as usual.
  auto store = KeyValueStore::Open(dir.path(), {});
  EXPECT_EQ(store->GetInt("coins"), 42);
  EXPECT_TRUE(store->SetInt("coins", 43));
}

// The same on a real tiny filesystem, where the machine lets the test mount one.
TEST(KeyValueStoreDegraded, TinyFullFilesystemShowsTheSavedProgress) {
  TempDir dir;
  const fs::path mountPoint = dir.path() / "disk";
  fs::create_directory(mountPoint);
  if (::geteuid() != 0 || ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=256k") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here";
  SaveCoins(mountPoint, 42);
  {
    std::ofstream fill(mountPoint / "fill", std::ios::binary);
    const std::string block(4096, 'f');
    while (fill.write(block.data(), block.size())) fill.flush();
  }
  const std::string before = ReadFile(mountPoint / "prefs.db");
  const ChildView view = OpenInChild(mountPoint, [] { return true; });
  const std::string after = ReadFile(mountPoint / "prefs.db");
  ::umount2(mountPoint.c_str(), MNT_DETACH);
  ExpectSavedProgressShownAndNothingWritten(view);
  EXPECT_TRUE(after == before);
}

// A store that cannot save is asked to save all the time (every frame's
// progress, every flush): the log gets the first failure of each key and of
// flushing, and one line with the counts when the store closes.
TEST(KeyValueStoreDegraded, FailedSavesAreLoggedOncePerKeyWithTheCountAtClose) {
  TempDir dir;
  std::ofstream(dir.path() / "afile") << "x";
  std::vector<std::string> log;
  {
    auto store = KeyValueStore::Open(dir.path() / "afile" / "data", [&](const std::string& line) { log.push_back(line); });
    log.clear();  // the open's own line
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(store->SetInt("coins", i));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(store->SetString("Mode", "CarT_Mode_"));
    EXPECT_FALSE(store->SetAll({{"coins", 1}, {"Level", 2}}));
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(store->Flush());
  }
  const std::vector<std::string> expected = {
      "prefs: cannot save \"coins\": no store is open",
      "prefs: cannot save \"Mode\": no store is open",
      "prefs: cannot save \"coins\" and the rest: no store is open",
      "prefs: cannot flush " + (dir.path() / "afile" / "data" / "prefs.db").string() + ": no store is open",
      "prefs: 10 saves of 3 keys and 4 flushes failed while the store was open; the first of each was logged",
  };
  EXPECT_EQ(log, expected);
}

}  // namespace
}  // namespace engine
