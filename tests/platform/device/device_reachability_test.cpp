// Reachability from the override, and from the interfaces of a private
// network namespace that the test sets up (skipped where that is not allowed).

#include <ifaddrs.h>
#include <net/if.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/device.h"
#include "tests/support/child_process.h"

namespace engine {
namespace {

TEST(DeviceReachability, OverrideWinsBothWays) {
  DeviceSettings settings;
  settings.internetOverride = true;
  EXPECT_EQ(Device(settings).InternetReachability(), Reachability::ViaLocalAreaNetwork);
  settings.internetOverride = false;
  EXPECT_EQ(Device(settings).InternetReachability(), Reachability::NotReachable);
}

// The kernel sets a link's carrier (IFF_LOWER_UP) at once but updates the
// operational state that IFF_RUNNING reports from a work queue a moment
// later. Waits until every interface that is up has its running flag caught
// up with its carrier; false if that never happens.
bool LinkStateSettled() {
  constexpr unsigned kLowerUp = 0x10000;  // IFF_LOWER_UP in <linux/if.h>
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < giveUp) {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool settled = true;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
      const unsigned flags = entry->ifa_flags;
      if ((flags & IFF_UP) && !(flags & IFF_LOOPBACK) && !(flags & IFF_RUNNING) != !(flags & kLowerUp)) settled = false;
    }
    ::freeifaddrs(list);
    if (settled) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

struct Step {
  const char* name;
  const char* command;  // run inside the namespace before asking
  Reachability expected;
};

TEST(DeviceReachability, FollowsTheNetworkInterfaces) {
  // Addresses from the documentation range on a veth pair that exists only
  // inside the namespace: nothing leaves it.
  const std::vector<Step> steps = {
      {"nothing up", "true", Reachability::NotReachable},
      {"loopback up", "ip link set lo up", Reachability::NotReachable},
      {"interface down with an address", "ip link add v0 type veth peer name v1 && ip addr add 192.0.2.1/24 dev v0",
       Reachability::NotReachable},
      {"interface up and running", "ip link set v0 up && ip link set v1 up", Reachability::ViaLocalAreaNetwork},
      {"peer down, so not running", "ip link set v1 down", Reachability::NotReachable},
  };

  testing_support::ChildProcess child([&](int out) {
    if (::unshare(CLONE_NEWNET) != 0 || std::system("ip link show lo >/dev/null 2>&1") != 0) return 77;
    const Device device(DeviceSettings{});
    for (const Step& step : steps) {
      const std::string command = std::string("(") + step.command + ") >/dev/null 2>&1";
      char result = 'E';
      if (std::system(command.c_str()) == 0)
        result = LinkStateSettled() ? static_cast<char>('0' + static_cast<int>(device.InternetReachability())) : 'S';
      if (::write(out, &result, 1) != 1) return 2;
    }
    return 0;
  });
  ASSERT_TRUE(child.started());
  const std::string results = child.ReadAll();
  const int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no private network namespace or no ip command here";
  ASSERT_EQ(WEXITSTATUS(status), 0);
  ASSERT_EQ(results.size(), steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(steps[i].name);
    ASSERT_NE(results[i], 'E') << "setting up the namespace failed";
    ASSERT_NE(results[i], 'S') << "the kernel never brought the link state up to date";
    EXPECT_EQ(results[i] - '0', static_cast<int>(steps[i].expected));
  }
}

}  // namespace
}  // namespace engine
