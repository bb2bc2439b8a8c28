#include "platform/device/url_launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#if __has_include(<linux/close_range.h>)
#include <linux/close_range.h>
#endif

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Only async-signal-safe calls from here on: the parent may have threads.
[[noreturn]] void ReportAndExit(int fd, int error) {
  [[maybe_unused]] const ssize_t written = ::write(fd, &error, sizeof error);
  ::_exit(127);
}

[[noreturn]] void RunGrandchild(char* const argv[], int errorFd) {
  ::setsid();  // its own session: no signals from the game's terminal
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  struct sigaction defaults {};
  defaults.sa_handler = SIG_DFL;
  ::sigaction(SIGPIPE, &defaults, nullptr);
  ::sigaction(SIGCHLD, &defaults, nullptr);
#ifdef CLOSE_RANGE_CLOEXEC
  // The game's files and sockets stay out of the program; errorFd closes on
  // exec as well, which tells the parent that exec worked.
  ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
#endif
  ::execvp(argv[0], argv);
  ReportAndExit(errorFd, errno);
}

}  // namespace

std::string UrlProblem(const std::string& url) {
  if (url.empty()) return "empty URL";
  if (url.front() == '-') return "URL starts with '-'";
  for (std::size_t i = 0; i < url.size(); ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    const bool c1 = c == 0xc2 && i + 1 < url.size() && static_cast<unsigned char>(url[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(url[i + 1]) <= 0x9f;
    if (c < 0x20 || c == 0x7f || c1) return "URL holds a control character";
  }
  return {};
}

bool LaunchDetached(const std::string& program, const std::string& argument, std::string& error) {
  // Built before fork: the child must not allocate.
  char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};

  int errorPipe[2];
  if (::pipe2(errorPipe, O_CLOEXEC) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    error = std::string("fork: ") + std::strerror(errno);
    ::close(errorPipe[0]);
    ::close(errorPipe[1]);
    return false;
  }
  if (child == 0) {
    ::close(errorPipe[0]);
    const pid_t grandchild = ::fork();
    if (grandchild < 0) ReportAndExit(errorPipe[1], errno);
    if (grandchild == 0) RunGrandchild(argv, errorPipe[1]);
    ::_exit(0);  // the grandchild is adopted by init, which reaps it
  }
  ::close(errorPipe[1]);

  // Blocks only until the program has been exec'd (pipe closed) or not.
  int childErrno = 0;
  ssize_t got = 0;
  do {
    got = ::read(errorPipe[0], &childErrno, sizeof childErrno);
  } while (got < 0 && errno == EINTR);
  ::close(errorPipe[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (got == sizeof childErrno) {
    error = "cannot run " + program + ": " + std::strerror(childErrno);
    return false;
  }
  return true;
}

}  // namespace engine
