#include "platform/engine/file_text.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

std::optional<FileText> FileText::Open(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  FileText out;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    int flags = MAP_PRIVATE;
#ifdef MAP_POPULATE
    flags |= MAP_POPULATE;  // one call maps every page instead of a fault per page
#endif
    void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, flags, fd, 0);
    if (p != MAP_FAILED) {
      out.map_ = p;
      out.size_ = static_cast<std::size_t>(st.st_size);
      ::close(fd);
      return out;
    }
  }
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out.read_.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

FileText::FileText(FileText&& other) noexcept
    : map_(other.map_), size_(other.size_), read_(std::move(other.read_)) {
  other.map_ = nullptr;
  other.size_ = 0;
}

FileText::~FileText() {
  if (map_) ::munmap(map_, size_);
}

}  // namespace engine
