// The whole text of a file, for reading once: mapped from the page cache
// where the system allows it (no copy, no fresh pages to fill), else read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileText {
 public:
  // Nothing when the file cannot be opened. A file that opens but cannot be
  // read (a folder) gives an empty text.
  static std::optional<FileText> Open(const std::filesystem::path& file);

  FileText(FileText&& other) noexcept;
  FileText& operator=(FileText&&) = delete;
  FileText(const FileText&) = delete;
  ~FileText();

  std::string_view text() const { return map_ ? std::string_view(static_cast<const char*>(map_), size_) : read_; }

 private:
  FileText() = default;
  void* map_ = nullptr;
  std::size_t size_ = 0;
  std::string read_;
};

}  // namespace engine
