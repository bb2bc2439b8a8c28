#include "platform/web/web_client.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "test_http_server.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Polls like the engine's frame loop until the request is done. The wall-clock
// cap only keeps a broken build from hanging the test run.
void PollUntilDone(WebClient& client, const WebRequest& request) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (!request.IsDone() && std::chrono::steady_clock::now() < giveUp) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

class WebClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::temp_directory_path() / ("web_client_test_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path WriteFile(const std::string& name, const std::string& content) const {
    const auto path = folder / name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  test::TestHttpServer server;
  fs::path folder;
};

struct HttpCase {
  const char* name;
  std::string path;
  double timeoutSeconds;  // 0: default
  long maxBytes;          // 0: default; negative: this request's own limit (the client keeps 4000)
  std::string userAgent;
  bool isError;
  long responseCode;
  std::string text;  // expected body; checked when expectText
  bool expectText;
  std::string error;  // expected Error(); empty: not checked on errors
};

TEST_F(WebClientTest, HttpAnswers) {
  const HttpCase cases[] = {
      {"ok", "/hello", 0, 0, "", false, 200, "hello world", true, ""},
      {"redirect followed", "/redirect", 0, 0, "", false, 200, "hello world", true, ""},
      {"not found keeps its body", "/missing", 0, 0, "", true, 404, "no such page", true, "HTTP/1.1 404 Not Found"},
      {"no answer within the time-out", "/slow", 0.5, 0, "", true, 0, "", true, "Timeout was reached"},
      {"body shorter than Content-Length", "/truncated", 0, 0, "", true, 200, "", false, "Transferred a partial file"},
      {"body at the size limit", "/big?1000", 0, 1000, "", false, 200, std::string(1000, 'x'), true, ""},
      {"announced body over the limit", "/big?1001", 0, 1000, "", true, 200, "", false, "Body larger than 1000 bytes"},
      {"unannounced body over the limit", "/big-unsized?5000", 0, 1000, "", true, 200, "", false,
       "Body larger than 1000 bytes"},
      {"user agent sent", "/agent", 0, 0, "HaulageTest/1.0", false, 200, "HaulageTest/1.0", true, ""},
      {"request limit under the client's", "/big?1001", 0, -1000, "", true, 200, "", false,
       "Body larger than 1000 bytes"},
      {"request limit over the client's", "/big?5000", 0, -10000, "", false, 200, std::string(5000, 'x'), true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WebSettings settings;
    if (c.timeoutSeconds > 0) settings.timeoutSeconds = c.timeoutSeconds;
    if (c.maxBytes > 0) settings.maxBytes = c.maxBytes;
    RequestOptions options;
    if (c.maxBytes < 0) {
      settings.maxBytes = 4000;
      options.maxBytes = -c.maxBytes;
    }
    settings.userAgent = c.userAgent;
    WebClient client(settings);
    const auto request = client.Get(server.Url(c.path), options);
    EXPECT_FALSE(request->IsDone());
    PollUntilDone(client, *request);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->IsError(), c.isError) << request->Error();
    EXPECT_EQ(request->ResponseCode(), c.responseCode);
    if (c.expectText) {
      EXPECT_EQ(request->Text(), c.text);
    }
    if (!c.isError || !c.error.empty()) {
      EXPECT_EQ(request->Error(), c.error);
    }
    EXPECT_EQ(request->Url(), server.Url(c.path));
    EXPECT_EQ(client.Pending(), 0u);
  }
}

TEST_F(WebClientTest, WithAClockTheTimeOutIsMeasuredOnThatClock) {
  double now = 100;
  WebSettings settings;
  settings.timeoutSeconds = 20;
  settings.clock = [&now] { return now; };
  WebClient client(settings);
  const auto slow = client.Get(server.Url("/slow"));
  const auto quick = client.Get(server.Url("/hello"));
  PollUntilDone(client, *quick);
  EXPECT_FALSE(quick->IsError()) << "well inside its time";
  now = 119.9;
  client.Poll();
  EXPECT_FALSE(slow->IsDone());
  now = 120;
  client.Poll();
  ASSERT_TRUE(slow->IsDone()) << "20 s on the clock, a moment on the wall";
  EXPECT_TRUE(slow->IsError());
  EXPECT_EQ(slow->Error(), "Timeout was reached");
  EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(WebClientTest, RedirectIntoFileSystemIsRefused) {
  const auto secret = WriteFile("secret.txt", "local secret");
  WebClient client;
  const auto request = client.Get(server.Url("/to-file?" + secret.string()));
  PollUntilDone(client, *request);
  ASSERT_TRUE(request->IsDone());
  EXPECT_TRUE(request->IsError());
  EXPECT_EQ(request->Error(), "Unsupported protocol");
  EXPECT_EQ(request->Text().find("local secret"), std::string::npos);
}

TEST_F(WebClientTest, FileAndProtocolUrls) {
  const std::string binary("PNG\0\x01\xff data", 11);
  const auto file = WriteFile("image.bin", binary);

  WebClient client;
  const RequestOptions gameBuilt{.origin = UrlOrigin::Game};
  const auto found = client.Get("file://" + file.string(), gameBuilt);
  const auto upperCase = client.Get("FILE://" + file.string(), gameBuilt);
  const auto missing = client.Get("file://" + (folder / "nothing.bin").string(), gameBuilt);
  const auto fromOutside = client.Get("file://" + file.string());
  const auto fromOutsideUpper = client.Get("File://" + file.string());
  const auto ftp = client.Get("ftp://127.0.0.1/file", gameBuilt);
  const auto garbage = client.Get("not a url");
  EXPECT_EQ(client.Pending(), 3u) << "refused URLs never start";
  for (const auto* request : {found.get(), upperCase.get(), missing.get(), fromOutside.get(), fromOutsideUpper.get(),
                              ftp.get(), garbage.get()})
    PollUntilDone(client, *request);
  EXPECT_EQ(upperCase->Text(), binary);

  ASSERT_TRUE(found->IsDone());
  EXPECT_FALSE(found->IsError()) << found->Error();
  EXPECT_EQ(found->ResponseCode(), 0);
  const auto bytes = found->Bytes();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), binary);
  EXPECT_EQ(found->Text(), binary);

  for (const auto* request : {missing.get(), fromOutside.get(), fromOutsideUpper.get(), ftp.get(), garbage.get()}) {
    SCOPED_TRACE(request->Url());
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsError());
    EXPECT_NE(request->Error(), "");
    EXPECT_TRUE(request->Bytes().empty());
  }
  EXPECT_EQ(ftp->Error(), "only http and https URLs are allowed");
  EXPECT_EQ(missing->Error(), "Couldn't read a file:// file");
  EXPECT_EQ(fromOutside->Error(), "file URLs are allowed only for URLs the game builds itself");
  EXPECT_EQ(fromOutsideUpper->Error(), "file URLs are allowed only for URLs the game builds itself");
  EXPECT_EQ(garbage->Error(), "only http and https URLs are allowed");
  EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(WebClientTest, OnDoneRunsOnceInsidePoll) {
  WebClient client;
  const auto request = client.Get(server.Url("/hello"));
  int calls = 0;
  bool doneWhenCalled = false;
  request->OnDone([&] {
    ++calls;
    doneWhenCalled = request->IsDone();
  });
  PollUntilDone(client, *request);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(doneWhenCalled);
  for (int i = 0; i < 5; ++i) client.Poll();
  EXPECT_EQ(calls, 1);

  // A hook set on a finished request waits for the next Poll, then runs once.
  int lateCalls = 0;
  request->OnDone([&] { ++lateCalls; });
  EXPECT_EQ(lateCalls, 0);
  client.Poll();
  EXPECT_EQ(lateCalls, 1);
  client.Poll();
  EXPECT_EQ(lateCalls, 1);
  EXPECT_EQ(calls, 1);
}

TEST_F(WebClientTest, HookMayStartAnotherRequest) {
  WebClient client;
  const auto first = client.Get(server.Url("/hello"));
  std::shared_ptr<WebRequest> second;
  first->OnDone([&] { second = client.Get(server.Url("/missing")); });
  PollUntilDone(client, *first);
  ASSERT_TRUE(second);
  EXPECT_EQ(client.Pending(), 1u);
  PollUntilDone(client, *second);
  EXPECT_EQ(second->ResponseCode(), 404);
  EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(WebClientTest, AbortEndsRequestAndRunsHookAtNextPoll) {
  WebClient client;
  const auto slow = client.Get(server.Url("/slow"));
  const auto other = client.Get(server.Url("/hello"));
  int calls = 0;
  slow->OnDone([&] { ++calls; });
  client.Poll();
  slow->Abort();
  EXPECT_TRUE(slow->IsDone());
  EXPECT_TRUE(slow->IsError());
  EXPECT_EQ(slow->Error(), "aborted");
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(client.Pending(), 1u);
  PollUntilDone(client, *other);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(other->IsError()) << other->Error();
  slow->Abort();  // no-op once done
  client.Poll();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(slow->Error(), "aborted");
}

TEST_F(WebClientTest, RequestOutlivesItsClient) {
  std::shared_ptr<WebRequest> running;
  std::shared_ptr<WebRequest> finished;
  int calls = 0;
  {
    WebClient client;
    finished = client.Get(server.Url("/hello"));
    PollUntilDone(client, *finished);
    running = client.Get(server.Url("/slow"));
    running->OnDone([&] { ++calls; });
    client.Poll();
    EXPECT_EQ(client.Pending(), 1u);
  }
  EXPECT_TRUE(running->IsDone());
  EXPECT_TRUE(running->IsError());
  EXPECT_EQ(running->Error(), "aborted");
  EXPECT_EQ(calls, 0);
  running->Abort();
  running->OnDone([&] { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(finished->Text(), "hello world");
  EXPECT_FALSE(finished->IsError());
}

TEST_F(WebClientTest, HookMayDestroyTheClient) {
  auto client = std::make_unique<WebClient>(WebSettings{});
  const auto fast = client->Get(server.Url("/hello"));
  const auto slow = client->Get(server.Url("/slow"));
  fast->OnDone([&] { client.reset(); });
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (client && std::chrono::steady_clock::now() < giveUp) {
    client->Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(client);
  EXPECT_FALSE(fast->IsError());
  EXPECT_EQ(slow->Error(), "aborted");
}

}  // namespace
}  // namespace engine
