// A small HTTP/1.1 server on 127.0.0.1 for the house-ad tests: each path
// answers as set up (status, body, a delay, a body cut short), every
// connection gets one answer, and the requests per path are counted.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace house_ads_test {

struct Answer {
  std::string status = "200 OK";
  std::string body;
  double delaySeconds = 0;  // before answering (the server's stop cuts it short)
  bool truncate = false;    // promise the whole body, send half of it and close
};

class ImageServer {
 public:
  ImageServer();
  ~ImageServer();
  ImageServer(const ImageServer&) = delete;
  ImageServer& operator=(const ImageServer&) = delete;

  // "http://127.0.0.1:PORT" + path. Unknown paths answer 404.
  std::string Url(std::string_view path) const;
  void Set(const std::string& path, Answer answer);
  int Requests(const std::string& path) const;
  int TotalRequests() const;

 private:
  void AcceptLoop();
  void Serve(int socket);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::map<std::string, int> requests_;
  std::thread acceptThread_;
  std::vector<std::thread> workers_;
};

}  // namespace house_ads_test
