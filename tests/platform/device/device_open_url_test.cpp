// OpenURL: recorded when headless; in window mode handed to the opener as one
// argument with no shell in between, and nothing left to reap.

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/device.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class OpenUrlTest : public ::testing::Test {
 protected:
  OpenUrlTest() {
    std::string pattern = (fs::temp_directory_path() / "open-url-test-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    // Appends its argv, NUL-separated, one invocation per line. The record is
    // written whole by one append, so openers running at once never
    // interleave their records. Its last act is a line in "done", so the
    // fixture knows when no opener touches the folder any more.
    opener_ = dir_ / "opener";
    std::ofstream(opener_) << "#!/bin/sh\nrecord=$(mktemp '" << (dir_ / "record.XXXXXX").string()
                           << "')\n{ printf '%s\\0' \"$0\" \"$@\"; echo; } > \"$record\"\ncat \"$record\" >> '"
                           << (dir_ / "calls").string() << "'\nrm -f \"$record\"\necho >> '" << (dir_ / "done").string() << "'\n";
    fs::permissions(opener_, fs::perms::owner_all);
  }
  // The openers run detached from this process, so they are waited for
  // through their "done" lines (bounded), and the folder is removed without
  // throwing whatever a late one left behind.
  ~OpenUrlTest() override {
    for (int attempt = 0; attempt < 500 && Lines("done") < Lines("calls"); ++attempt)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  std::size_t Lines(const char* name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  }

  Device WindowDevice(std::string opener = {}) {
    DeviceSettings settings;
    settings.headless = false;
    settings.urlOpener = opener.empty() ? opener_.string() : opener;
    return Device(settings, [this](const std::string& line) { log_.push_back(line); });
  }

  // Waits (bounded) until the opener has run count times; returns each call's argv.
  std::vector<std::vector<std::string>> Calls(std::size_t count) const {
    std::vector<std::vector<std::string>> calls;
    for (int attempt = 0; attempt < 1000; ++attempt) {
      std::ifstream in(dir_ / "calls", std::ios::binary);
      const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      calls.clear();
      std::vector<std::string> argv;
      std::string field;
      for (const char c : text) {
        if (c == '\0') {
          argv.push_back(field);
          field.clear();
        } else if (c == '\n' && field.empty()) {
          calls.push_back(argv);
          argv.clear();
        } else {
          field += c;
        }
      }
      if (calls.size() >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return calls;
  }

  fs::path dir_;
  fs::path opener_;
  std::vector<std::string> log_;
};

TEST_F(OpenUrlTest, HeadlessRecordsAndRunsNothing) {
  DeviceSettings settings;
  settings.urlOpener = opener_.string();
  Device device(settings);
  EXPECT_TRUE(device.OpenURL("https://example.com/privacy"));
  EXPECT_TRUE(device.OpenURL("market://details?id=com.other.game"));
  EXPECT_EQ(device.OpenedUrls(),
            (std::vector<std::string>{"https://example.com/privacy", "market://details?id=com.other.game"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(fs::exists(dir_ / "calls"));
}

TEST_F(OpenUrlTest, WindowModePassesTheUrlAsOneUntouchedArgument) {
  const std::string pwned = (dir_ / "pwned").string();
  const std::vector<std::string> urls = {
      "http://x/?a=1;touch " + pwned + "&b=$(id)",
      "https://example.com/a b`touch " + pwned + "`'\"|>" + pwned + " *",
      "http://x/\xc3\xa9t\xc3\xa9",
  };
  Device device = WindowDevice();
  for (const auto& url : urls) EXPECT_TRUE(device.OpenURL(url)) << url;

  const auto calls = Calls(urls.size());
  ASSERT_EQ(calls.size(), urls.size());
  for (const auto& url : urls) {
    const std::vector<std::string> expected = {opener_.string(), url};
    EXPECT_NE(std::find(calls.begin(), calls.end(), expected), calls.end()) << url;
  }
  EXPECT_FALSE(fs::exists(pwned));
  EXPECT_EQ(device.OpenedUrls(), urls);
  EXPECT_TRUE(log_.empty());

  // Every process OpenURL started has been reaped or handed to init.
  int status = 0;
  EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(OpenUrlTest, UrlsThatCouldBecomeOptionsOrLinesAreRefused) {
  const std::vector<std::string> bad = {
      "",
      "-",
      "--help",
      "-dhttp://x",
      "http://x/\n--help",
      "http://x/\r",
      "a\tb",
      std::string("a\0b", 3),
      "a\x7f",
      "a\x1b[2J",
      "a\xc2\x85z",
  };
  for (const bool headless : {true, false}) {
    log_.clear();
    DeviceSettings settings;
    settings.headless = headless;
    settings.urlOpener = opener_.string();
    Device device(settings, [this](const std::string& line) { log_.push_back(line); });
    for (const auto& url : bad) EXPECT_FALSE(device.OpenURL(url)) << "headless=" << headless << " " << url;
    EXPECT_TRUE(device.OpenedUrls().empty());
    EXPECT_EQ(log_.size(), bad.size());
  }
  // One good URL afterwards: it is the only call the opener ever saw.
  Device device = WindowDevice();
  ASSERT_TRUE(device.OpenURL("http://x/ok"));
  const auto calls = Calls(1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::vector<std::string>{opener_.string(), "http://x/ok"}));
}

TEST_F(OpenUrlTest, MissingOpenerIsReportedNotRecorded) {
  for (const std::string& opener : {(dir_ / "no-such-opener").string(), std::string("no-such-opener-on-path")}) {
    log_.clear();
    Device device = WindowDevice(opener);
    EXPECT_FALSE(device.OpenURL("http://x/"));
    EXPECT_TRUE(device.OpenedUrls().empty());
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find(opener), std::string::npos) << log_[0];
  }
}

}  // namespace
}  // namespace engine
