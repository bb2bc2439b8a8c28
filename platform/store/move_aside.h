#pragma once

// Moving damaged or stray files out of the way without ever deleting data.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Moves file, and its SQLite companions file-wal and file-shm when present,
// to "<file>.corrupt-YYYYMMDD-HHMMSS" (local time), adding "-1", "-2", ... when
// that name is taken. Crash-safe: every file is first linked (or copied and
// synced) to its new name, and only then are the old names removed, so a kill
// at any point leaves the whole set under one name or the other. Returns the
// new name of file, or nullopt with error set.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error);

// A log (file-wal, file-shm) left without its database, as a kill while
// moving a store aside could leave it: SQLite would drop it when it creates
// the new database. Moves both to "<file>.leftover-YYYYMMDD-HHMMSS-wal" /
// "-shm" the same crash-safe way. Returns the new name of the -wal file, or
// nullopt with error set.
std::optional<std::filesystem::path> MoveAsideLeftoverLog(const std::filesystem::path& file, std::string& error);

// Copies file to "<file>.damaged-YYYYMMDD-HHMMSS" (synced), keeping the file.
std::optional<std::filesystem::path> KeepCopy(const std::filesystem::path& file, std::string& error);

}  // namespace engine
