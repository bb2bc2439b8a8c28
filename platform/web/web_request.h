#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct WebClientCore;

// One GET request started by a WebClient. It is only ever touched on the main
// thread: the client fills it in from inside WebClient::Poll(). It may outlive
// its client; a request still running when the client goes away ends as an
// error with the text "aborted".
class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // True once the request has finished, successfully or not.
  bool IsDone() const { return done; }
  // True on transport errors, time-outs, HTTP status >= 400, truncated or
  // oversized bodies and aborts. False while still running.
  bool IsError() const { return !error.empty(); }
  // What went wrong ("HTTP/1.1 404 Not Found", "Timeout was reached", ...);
  // empty while running and on success.
  const std::string& Error() const { return error; }
  // The final HTTP status; 0 before an answer and for file:// URLs.
  long ResponseCode() const { return responseCode; }
  // The body received so far as text (also kept for error answers such as 404).
  std::string Text() const;
  // The body received so far as raw bytes; valid until the request is destroyed.
  std::span<const std::uint8_t> Bytes() const { return body; }
  // The URL as it was requested (before any redirect).
  const std::string& Url() const { return url; }

  // Stops a running request: it is done at once with the error "aborted" and
  // its completion hook runs at the client's next Poll(). No-op once done.
  void Abort();
  // Sets the hook called once, from inside WebClient::Poll(), when the request
  // finishes. Set on a request that is already done, it runs at the next
  // Poll(). Replaces a hook that has not run yet.
  void OnDone(std::function<void()> callback);

 private:
  friend struct WebClientCore;

  WebRequest(std::string url, std::weak_ptr<WebClientCore> client);
  void Finish(long code, std::string errorText, std::vector<std::uint8_t> data);
  // Runs and clears the hook; called by the client inside Poll().
  void RunDoneHook();

  std::string url;
  std::weak_ptr<WebClientCore> client;
  std::vector<std::uint8_t> body;
  std::string error;
  long responseCode = 0;
  bool done = false;
  bool hookQueued = false;  // already in the client's list of hooks to run
  std::uint64_t serial = 0;  // the client's count of requests when this one started
  std::function<void()> doneHook;
};

}  // namespace engine
