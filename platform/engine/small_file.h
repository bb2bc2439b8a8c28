// Reads a small text file named by the user (settings, play scripts) whole,
// with a size limit checked before and while reading, and one plain reason
// when that fails (missing, a folder, too large, an I/O error).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct SmallFile {
  std::string text;
  std::string error;  // empty when text holds the whole file
};

// The whole of file, or why not ("cannot read: Input/output error",
// "is 3000000 bytes, over the limit of 1048576"). The error does not name
// the file; the caller does, with what it is for.
SmallFile ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace engine
