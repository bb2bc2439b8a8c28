#pragma once

// Private to platform/web: the state a WebClient shares with its requests.
// Requests hold it weakly, so they can outlive the client.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/web/web_request.h"
#include "platform/web/web_settings.h"

namespace engine {

struct WebClientCore : std::enable_shared_from_this<WebClientCore> {
  struct Transfer;  // one running libcurl transfer

  explicit WebClientCore(WebSettings settings);
  ~WebClientCore();
  WebClientCore(const WebClientCore&) = delete;
  WebClientCore& operator=(const WebClientCore&) = delete;

  std::shared_ptr<WebRequest> Start(std::string url, const RequestOptions& options);
  void Poll();
  // Runs every transfer in flight to its end (up to wallSeconds of wall
  // time), finishes them in the order they began and runs the due hooks;
  // false when some were still running at the limit.
  bool Settle(double wallSeconds);
  std::size_t Pending() const { return transfers.size(); }
  // Drops the transfer of request, if any, without finishing the request.
  void Cancel(const WebRequest& request);
  // Schedules request's completion hook for the next round of hooks in Poll().
  void QueueHook(std::shared_ptr<WebRequest> request);
  // Ends every running request as "aborted" and releases libcurl.
  void Close();

 private:
  void Complete(Transfer& transfer, int result);
  // Moves the transfers on once; returns those that ended, with their results.
  std::vector<std::pair<Transfer*, int>> TakeFinished();
  // Runs the hooks due now; hooks queued while they run wait for the next round.
  void RunDueHooks();
  std::shared_ptr<WebRequest> Refuse(std::shared_ptr<WebRequest> request, std::string error);
  void Release(Transfer& transfer);

  WebSettings settings;
  void* multi = nullptr;  // the libcurl multi handle (CURLM*)
  bool closed = false;
  std::unordered_map<const WebRequest*, std::unique_ptr<Transfer>> transfers;
  std::vector<std::shared_ptr<WebRequest>> dueHooks;
  std::uint64_t started = 0;  // requests started, for their serial numbers
};

}  // namespace engine
