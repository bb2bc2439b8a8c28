#include "platform/web/web_await.h"

#include <fstream>

#include "platform/web/web_client.h"
#include "tests/support/engine_fixture.h"

namespace {

class Poller : public engine::System {
 public:
  explicit Poller(engine::WebClient& c) : client(c) {}
  void BeginFrame(engine::Engine&) override { client.Poll(); }
  engine::WebClient& client;
};

class Fetcher : public engine::Behaviour {
 public:
  std::string url;
  std::string text;
  bool error = false;
  bool done = false;
  engine::Routine Fetch(engine::WebClient& client) {
    auto request = client.Get(url, {.origin = engine::UrlOrigin::Game});
    co_await request;
    error = request->IsError();
    text = request->Text();
    done = true;
  }
};

class WebAwaitTest : public testing_support::EngineTest {};

TEST_F(WebAwaitTest, RoutineResumesOnTheMainThreadWhenTheRequestEnds) {
  testing_support::TempDir dir;
  std::ofstream(dir.path() / "a.txt") << "hello";
  engine::WebClient client;
  engine.AddSystem(std::make_unique<Poller>(client));
  auto* ok = engine.CreateGameObject("ok")->AddComponent<Fetcher>();
  ok->url = "file://" + (dir.path() / "a.txt").string();
  auto* missing = engine.CreateGameObject("missing")->AddComponent<Fetcher>();
  missing->url = "file://" + (dir.path() / "none.txt").string();
  ok->StartCoroutine(ok->Fetch(client));
  missing->StartCoroutine(missing->Fetch(client));
  for (int i = 0; i < 600 && !(ok->done && missing->done); ++i) engine.Step();
  EXPECT_TRUE(ok->done);
  EXPECT_FALSE(ok->error);
  EXPECT_EQ(ok->text, "hello");
  EXPECT_TRUE(missing->done);
  EXPECT_TRUE(missing->error);
}

}  // namespace
