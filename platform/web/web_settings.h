#pragma once

#include <functional>
#include <string>

namespace engine {

// Limits and identity applied to every request a WebClient starts.
// A non-positive time-out or size falls back to its default, so every
// request always has a time-out and a size limit.
struct WebSettings {
  double timeoutSeconds = 20;         // whole request, connect included (real time, see clock)
  double connectTimeoutSeconds = 10;  // connect phase only (real time)
  std::string userAgent;              // empty: libcurl's own user agent
  long maxBytes = 64L * 1024 * 1024;  // a larger body ends the request as an error
  // The clock in seconds the whole-request time-out is measured on: the
  // game's real time, so a headless run on a simulated clock times out after
  // timeoutSeconds of its own time. Empty: the wall clock (libcurl's own).
  std::function<double()> clock;
};

// Where a request's URL came from, which decides the schemes it may use.
enum class UrlOrigin {
  // Read from text the game does not control (a remote configuration, a
  // house-ad list): http and https only.
  Outside,
  // Built by the game itself from a setting or its streaming-assets folder:
  // file URLs as well.
  Game,
};

// Per-request choices; the defaults suit a link from outside.
struct RequestOptions {
  UrlOrigin origin = UrlOrigin::Outside;
  long maxBytes = 0;  // a larger body ends the request as an error; <= 0: the client's maxBytes
};

}  // namespace engine
