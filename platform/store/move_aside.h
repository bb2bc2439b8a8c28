#pragma once

// Moving a damaged file out of the way without ever deleting it.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Renames file, and its SQLite companions file-wal and file-shm when present,
// to "<file>.corrupt-YYYYMMDD-HHMMSS" (local time), adding "-1", "-2", ... when
// that name is taken. Returns the new name of file, or nullopt with error set.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error);

}  // namespace engine
