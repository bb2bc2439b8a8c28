// Test helper: runs a function in a forked child process that reports back
// through a pipe, so that a test can kill or limit it without touching the
// test process. The child ends with the function's return value as its exit
// status; the parent reads what it wrote and waits for it.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <string>

namespace testing_support {

class ChildProcess {
 public:
  // body(int writeFd) runs in the child and returns its exit status.
  template <class Body>
  explicit ChildProcess(Body body) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      ::_exit(body(fds[1]));
    }
    ::close(fds[1]);
    if (pid_ < 0) {
      ::close(fds[0]);
      return;
    }
    readFd_ = fds[0];
  }
  ~ChildProcess() {
    if (readFd_ >= 0) ::close(readFd_);
    if (pid_ > 0 && !waited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // False when the fork or the pipe failed.
  bool started() const { return readFd_ >= 0; }
  // Reads exactly `size` bytes; false when the child closed its end first.
  bool Read(void* data, std::size_t size) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
      const ssize_t n = ::read(readFd_, p, size);
      if (n <= 0) return false;
      p += n;
      size -= static_cast<std::size_t>(n);
    }
    return true;
  }
  // Everything the child writes until it closes its end.
  std::string ReadAll() {
    std::string out;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(readFd_, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
    return out;
  }
  void Kill(int signal) { ::kill(pid_, signal); }
  // Waits for the child to end; returns its wait status.
  int Wait() {
    int status = 0;
    if (::waitpid(pid_, &status, 0) != pid_) status = -1;
    waited_ = true;
    return status;
  }

 private:
  pid_t pid_ = -1;
  int readFd_ = -1;
  bool waited_ = false;
};

}  // namespace testing_support
