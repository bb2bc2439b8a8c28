#include "platform/store/move_aside.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
  return text.data();
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

bool Taken(const fs::path& path) {
  return Exists(path) || Exists(path.string() + "-wal") || Exists(path.string() + "-shm");
}

// "<base>", else "<base>-1", "<base>-2", ... whichever is free with its companions.
fs::path FreeName(const std::string& base) {
  fs::path target = base;
  for (int counter = 1; Taken(target); ++counter) target = base + "-" + std::to_string(counter);
  return target;
}

bool SyncPath(const fs::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool SyncFolderOf(const fs::path& file) {
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  return SyncPath(folder, O_RDONLY | O_DIRECTORY);
}

// A second name for from's bytes: a hard link, else a synced copy.
bool Duplicate(const fs::path& from, const fs::path& to, std::string& error) {
  std::error_code ec;
  fs::create_hard_link(from, to, ec);
  if (!ec) return true;
  fs::copy_file(from, to, fs::copy_options::none, ec);
  if (ec || !SyncPath(to, O_RDONLY)) {
    error = "cannot copy " + from.string() + " to " + to.string() + ": " + (ec ? ec.message() : "sync failed");
    fs::remove(to, ec);
    return false;
  }
  return true;
}

// Gives every (from, to) pair its new name, then removes the old names.
bool MoveAll(const std::vector<std::pair<fs::path, fs::path>>& moves, std::string& error) {
  for (const auto& [from, to] : moves) {
    if (!Duplicate(from, to, error)) {
      std::error_code ec;
      for (const auto& done : moves) {
        if (done.first == from) break;
        fs::remove(done.second, ec);  // the originals are all still there
      }
      return false;
    }
  }
  SyncFolderOf(moves.front().second);
  // The log and index go first, the database last: a kill in between leaves
  // a database without its log, which is damaged anyway and moves again.
  for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
    std::error_code ec;
    fs::remove(it->first, ec);
    if (ec) {
      error = "cannot remove " + it->first.string() + " after copying it: " + ec.message();
      return false;
    }
  }
  SyncFolderOf(moves.front().first);
  return true;
}

}  // namespace

std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
  const fs::path target = FreeName(file.string() + ".corrupt-" + Timestamp());
  std::vector<std::pair<fs::path, fs::path>> moves{{file, target}};
  // The log may hold part of the data and the index only describes the log:
  // both follow the database so that the set can still be examined together.
  for (const char* suffix : {"-wal", "-shm"})
    if (Exists(file.string() + suffix)) moves.emplace_back(file.string() + suffix, target.string() + suffix);
  if (!MoveAll(moves, error)) return std::nullopt;
  return target;
}

std::optional<fs::path> MoveAsideLeftoverLog(const fs::path& file, std::string& error) {
  const fs::path target = FreeName(file.string() + ".leftover-" + Timestamp());
  std::vector<std::pair<fs::path, fs::path>> moves;
  for (const char* suffix : {"-wal", "-shm"})
    if (Exists(file.string() + suffix)) moves.emplace_back(file.string() + suffix, target.string() + suffix);
  if (moves.empty()) return std::nullopt;
  if (!MoveAll(moves, error)) return std::nullopt;
  return moves.front().second;
}

std::optional<fs::path> KeepCopy(const fs::path& file, std::string& error) {
  const fs::path target = FreeName(file.string() + ".damaged-" + Timestamp());
  std::error_code ec;
  fs::copy_file(file, target, fs::copy_options::none, ec);
  if (ec || !SyncPath(target, O_RDONLY)) {
    error = "cannot copy " + file.string() + ": " + (ec ? ec.message() : "sync failed");
    return std::nullopt;
  }
  SyncFolderOf(target);
  return target;
}

}  // namespace engine
