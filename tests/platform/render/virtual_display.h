// Gives window tests and benchmarks a display: when DISPLAY is unset it
// starts `Xvfb -displayfd FD -screen 0 1280x720x24` (software GL through Mesa;
// a test of larger windows asks for a larger screen)
// for the life of the object and stops that same process afterwards. Xvfb
// picks a free display number itself, under its own lock, and writes it to
// FD once it accepts connections, so tests started side by side never take
// the same number.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace testing_support {

class VirtualDisplay {
 public:
  explicit VirtualDisplay(const char* screen = "1280x720x24") {
    if (const char* d = std::getenv("DISPLAY"); d && *d) return;
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    int fds[2];
    if (pipe(fds) != 0) return;
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
      close(fds[0]);
      return;
    }
    // The number and a newline; end of file when the server exits first. The
    // time limit only keeps a server that never answers from hanging the run.
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, 60'000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (c != '\n' || number.empty()) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
      return;
    }
    pid_ = pid;
    setenv("DISPLAY", (":" + number).c_str(), 1);
  }
  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    unsetenv("DISPLAY");
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // True when a display is available (inherited or started here).
  bool ok() const {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
  }

 private:
  pid_t pid_ = 0;
};

}  // namespace testing_support
