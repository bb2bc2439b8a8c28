#pragma once

// Reads a SQLite write-ahead log by hand to find commits that SQLite would
// silently drop: it replays frames only up to the first one whose checksum
// fails, so one damaged frame rolls back every commit after it.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// A text naming the damaged frame and the commits lost after it, or nullopt
// when the log is missing or empty, or no whole commit follows the break (a
// last frame half written by a killed process is not damage).
std::optional<std::string> FindDamageInLog(const std::filesystem::path& walFile);

}  // namespace engine
