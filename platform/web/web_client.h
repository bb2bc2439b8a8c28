#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/web/web_request.h"
#include "platform/web/web_settings.h"

namespace engine {

// Starts web requests (http and https; file URLs only for requests the game
// marks as built by itself; redirects only to http and https) and drives them from Poll(), which the engine calls once
// a frame on the main thread. No threads of its own; completion hooks run inside Poll(). Destroying the client ends
// every running request with the error "aborted" (their hooks are not called: no Poll() follows).
class WebClient {
 public:
  explicit WebClient(WebSettings settings = {});
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Starts a GET of url; the transfer makes progress in later Poll() calls.
  // A bad or disallowed URL is reported through the request, never thrown.
  // A URL the game built from a setting or its streaming-assets folder passes
  // {.origin = UrlOrigin::Game} to be allowed file URLs.
  std::shared_ptr<WebRequest> Get(std::string url, RequestOptions options = {});
  // Moves every running transfer on without blocking, finishes the ones that
  // ended and runs the due completion hooks.
  void Poll();
  // Runs every request in flight to its end, waiting up to wallSeconds of
  // wall time, finishes them in the order they were started and runs the due
  // completion hooks; false when some were still running at the limit.
  // Reproducible runs use it so that answers come on the same frame on any
  // machine.
  bool Settle(double wallSeconds);
  // Requests started and not yet finished or aborted.
  std::size_t Pending() const;

 private:
  std::shared_ptr<WebClientCore> core;
};

}  // namespace engine
