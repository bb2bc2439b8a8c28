#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine::test {

// A small HTTP/1.1 server on 127.0.0.1 (a free port) for the web client tests.
// Every connection gets one answer and is closed. Paths:
//   /hello             200 "hello world"
//   /missing           404 "no such page"
//   /slow              answers only after 5 s (or when the server stops)
//   /truncated         promises 100 bytes, sends 10 and closes
//   /redirect          302 to /hello
//   /to-file?PATH      302 to file://PATH
//   /big?N             200 with N bytes and a Content-Length
//   /big-unsized?N     200 with N bytes ended by closing, no Content-Length
//   /agent             200 echoing the User-Agent header
// Anything else is a 404.
class TestHttpServer {
 public:
  TestHttpServer();
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  // "http://127.0.0.1:PORT" + path.
  std::string Url(std::string_view path) const;

 private:
  void AcceptLoop();
  void Serve(int socket);
  void SendAll(int socket, std::string_view data) const;
  // Sleeps up to seconds, waking early when the server stops.
  void Wait(double seconds) const;

  int listener = -1;
  int port = 0;
  std::atomic<bool> stopping{false};
  std::thread acceptThread;
  std::mutex workersMutex;
  std::vector<std::thread> workers;
};

}  // namespace engine::test
