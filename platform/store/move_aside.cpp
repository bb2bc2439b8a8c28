#include "platform/store/move_aside.h"

#include <array>
#include <ctime>
#include <system_error>

namespace engine {
namespace {

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
  return text.data();
}

bool Taken(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec)) ||
         std::filesystem::exists(std::filesystem::symlink_status(path.string() + "-wal", ec)) ||
         std::filesystem::exists(std::filesystem::symlink_status(path.string() + "-shm", ec));
}

}  // namespace

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error) {
  const std::string base = file.string() + ".corrupt-" + Timestamp();
  std::filesystem::path target = base;
  for (int counter = 1; Taken(target); ++counter) target = base + "-" + std::to_string(counter);

  std::error_code ec;
  std::filesystem::rename(file, target, ec);
  if (ec) {
    error = "cannot rename " + file.string() + " to " + target.string() + ": " + ec.message();
    return std::nullopt;
  }
  // The log may hold part of the data and the index only describes the log:
  // both follow the database so that the set can still be examined together.
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::filesystem::path companion = file.string() + suffix;
    if (std::filesystem::exists(std::filesystem::symlink_status(companion, ec))) {
      std::filesystem::rename(companion, target.string() + suffix, ec);
      if (ec) {
        error = "cannot rename " + companion.string() + ": " + ec.message();
        return std::nullopt;
      }
    }
  }
  return target;
}

}  // namespace engine
