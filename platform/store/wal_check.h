#pragma once

// Reads a SQLite write-ahead log by hand to find commits that SQLite would
// silently drop: it replays frames only up to the first one whose checksum
// fails, so one damaged frame rolls back every commit after it.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// A text naming the damaged frame and the commits lost after it, or nullopt
// when the log is missing or empty, or no commit is lost (a transaction cut
// short by a kill is not damage).
std::optional<std::string> FindDamageInLog(const std::filesystem::path& walFile);

}  // namespace engine
