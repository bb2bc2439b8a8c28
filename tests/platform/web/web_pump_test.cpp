#include "platform/web/web_pump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/web/web_client.h"
#include "test_http_server.h"

namespace engine {
namespace {

double WallSecondsOf(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(WebPumpTest, OnASimulatedClockFramesWaitForTheWallClockOnlyWhileARequestIsInFlight) {
  test::TestHttpServer server;
  Engine engine;  // simulated clock, 1/60 s a frame
  auto* web = engine.Provide(std::make_unique<WebClient>());
  engine.AddSystem(std::make_unique<WebPump>());

  // Bounds with room for a loaded machine: free running is 30 game seconds in
  // a small part of 30 wall seconds; a paced second is never shorter than one.
  EXPECT_LT(WallSecondsOf([&] { engine.RunFor(30); }), 10.0) << "no request: the clock runs free";

  const auto slow = web->Get(server.Url("/slow"));
  engine.Step();  // the frame that started it
  const double wall = WallSecondsOf([&] { engine.RunFor(1.0); });
  EXPECT_GE(wall, 0.95) << "a second of game time took a second";
  EXPECT_LT(wall, 3.0);
  EXPECT_FALSE(slow->IsDone());
  slow->Abort();
  engine.Step();
  EXPECT_LT(WallSecondsOf([&] { engine.RunFor(30); }), 10.0) << "free again once nothing is in flight";
}

TEST(WebPumpTest, SettledAnswersComeOnAFixedFrameInTheOrderTheRequestsStarted) {
  test::TestHttpServer server;
  Engine engine;
  auto* web = engine.Provide(std::make_unique<WebClient>());
  engine.AddSystem(std::make_unique<WebPump>(WebPump::Settled{.latencySeconds = 0.25, .wallLimitSeconds = 20}));

  std::vector<std::string> hooks;
  const auto slow = web->Get(server.Url("/slow"));  // answers after 5 s of wall time
  const auto quick = web->Get(server.Url("/hello"));
  slow->OnDone([&] { hooks.push_back("slow"); });
  quick->OnDone([&] { hooks.push_back("quick"); });
  engine.Step();  // the frame that started them
  const double started = engine.time().realtimeSinceStartup - engine.options().frameStep;
  int frames = 0;
  while (!quick->IsDone() && frames < 100) {
    engine.Step();
    ++frames;
    if (!quick->IsDone()) {
      EXPECT_TRUE(hooks.empty());
    }
  }
  // Both on the frame 0.25 s of game time after they began, however long the
  // server took: 15 frames of 1/60 s after the one that started them.
  EXPECT_TRUE(slow->IsDone());
  EXPECT_EQ(frames, 14);
  EXPECT_NEAR(engine.time().realtimeSinceStartup - started, 0.25, 1e-9);
  EXPECT_EQ(hooks, (std::vector<std::string>{"slow", "quick"}));
  EXPECT_EQ(slow->Text(), "late");
}

}  // namespace
}  // namespace engine
