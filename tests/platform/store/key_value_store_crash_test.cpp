// Writes that were accepted must survive the process dying right after, and
// writes that fail must not show up as stored. Both run the writer in a child
// process so that it can be killed or limited without touching the test.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/store/key_value_store.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

using testing_support::ChildProcess;
using testing_support::TempDir;

// Reads every int the child sends until it closes the pipe.
std::vector<std::int32_t> ReadAll(ChildProcess& child, std::vector<std::int32_t> got = {}) {
  std::int32_t value = 0;
  while (child.Read(&value, sizeof value)) got.push_back(value);
  return got;
}

TEST(KeyValueStoreCrash, EveryAcceptedWriteSurvivesSigkill) {
  TempDir dir;
  ChildProcess child([&](int out) {
    auto store = KeyValueStore::Open(dir.path(), {});
    for (std::int32_t i = 0; i < 100'000'000; ++i) {
      if (!store->SetInt("key" + std::to_string(i), i) || !store->SetInt("last", i)) return 3;
      // Reported only once both writes returned.
      if (::write(out, &i, sizeof i) != sizeof i) return 4;
    }
    return 0;
  });
  ASSERT_TRUE(child.started());

  // Let it run well into its loop, then kill it in the middle of a write.
  std::vector<std::int32_t> reported;
  std::int32_t value = 0;
  while (reported.size() < 3000 && child.Read(&value, sizeof value)) reported.push_back(value);
  child.Kill(SIGKILL);
  reported = ReadAll(child, std::move(reported));
  const int status = child.Wait();
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended before the kill";
  ASSERT_GE(reported.size(), 3000u);

  std::vector<std::string> log;
  auto store = KeyValueStore::Open(dir.path(), [&](const std::string& line) { log.push_back(line); });
  EXPECT_TRUE(log.empty()) << log.front();
  const std::int32_t lastReported = reported.back();
  for (std::int32_t i = 0; i <= lastReported; ++i)
    ASSERT_EQ(store->GetInt("key" + std::to_string(i), -1), i) << "accepted write lost";
  // The write in flight when the kill came may or may not have landed.
  const int last = store->GetInt("last", -1);
  EXPECT_TRUE(last == lastReported || last == lastReported + 1) << last << " vs " << lastReported;
}

// A file size limit makes the log file unable to grow, as on a full disk.
TEST(KeyValueStoreCrash, FailedWriteIsLoggedAndNotShownAsStored) {
  TempDir dir;
  ChildProcess child([&](int out) {
    ::signal(SIGXFSZ, SIG_IGN);  // a failed write() instead of a dead process
    std::vector<std::string> log;
    auto store = KeyValueStore::Open(dir.path(), [&](const std::string& line) { log.push_back(line); });
    if (!store->SetString("small", "kept")) return 10;
    const rlimit limit{256 * 1024, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 11;
    std::int32_t accepted = -1;
    for (std::int32_t i = 0; i < 100; ++i) {
      if (!store->SetString("big", std::string(64 * 1024, static_cast<char>('a' + i % 26)))) break;
      accepted = i;
    }
    if (accepted == 99) return 12;  // the limit never bit
    if (log.size() != 1 || log[0].find("big") == std::string::npos) return 13;
    const std::string expected =
        accepted < 0 ? std::string() : std::string(64 * 1024, static_cast<char>('a' + accepted % 26));
    if (store->GetString("big") != expected || store->HasKey("big") != (accepted >= 0)) return 14;
    if (store->GetString("small") != "kept") return 15;
    if (::write(out, &accepted, sizeof accepted) != sizeof accepted) return 16;
    return 0;
  });
  ASSERT_TRUE(child.started());
  const auto reported = ReadAll(child);
  const int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "child check failed (see the exit codes above)";
  ASSERT_EQ(reported.size(), 1u);

  // What the failed process showed is what the next run finds.
  auto store = KeyValueStore::Open(dir.path(), {});
  const std::int32_t accepted = reported[0];
  EXPECT_EQ(store->GetString("small"), "kept");
  EXPECT_EQ(store->GetString("big"),
            accepted < 0 ? std::string() : std::string(64 * 1024, static_cast<char>('a' + accepted % 26)));
}

}  // namespace
}  // namespace engine
