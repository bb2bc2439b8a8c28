/*
 * Opens the file once and does both the checks and the reading on that descriptor, so the file
 * that was checked is the one that is read. Each failure closes the descriptor and returns a
 * reason with empty text.
 */
#include "platform/engine/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

SmallFile Failed(std::string why) { return {{}, std::move(why)}; }

std::string TooLarge(unsigned long long size, std::size_t maxBytes) {
  return "is " + std::to_string(size) + " bytes, over the limit of " + std::to_string(maxBytes);
}

}  // namespace

SmallFile ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes) {
  // O_NONBLOCK keeps the open from waiting on a pipe with no writer; the regular-file test below
  // then refuses it.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Failed(std::string("cannot read: ") + std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // Saved first, since close may overwrite errno.
    const int error = errno;
    ::close(fd);
    return Failed(std::string("cannot read: ") + std::strerror(error));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return Failed(S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file");
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    return Failed(TooLarge(static_cast<unsigned long long>(st.st_size), maxBytes));
  }
  // Some files report no size and still have content (/proc): the limit is
  // also kept while reading.
  SmallFile out;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before any data came; try again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return Failed(std::string("cannot read: ") + std::strerror(error));
    }
    if (n == 0) break;
    // Tested before appending, so text never exceeds maxBytes; exactly maxBytes is accepted.
    if (out.text.size() + static_cast<std::size_t>(n) > maxBytes) {
      ::close(fd);
      return Failed("is over the limit of " + std::to_string(maxBytes) + " bytes");
    }
    out.text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

}  // namespace engine
