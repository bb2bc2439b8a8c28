#include "platform/web/web_client_core.h"

#include "platform/web/curl_library.h"

#include <cctype>
#include <cmath>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <utility>

namespace engine {

struct WebClientCore::Transfer {
  CURL* easy = nullptr;
  std::shared_ptr<WebRequest> request;
  std::vector<std::uint8_t> body;
  std::string statusLine;  // the last "HTTP/..." line seen (the final answer after redirects)
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  double deadline = 0;  // on settings.clock, when it is set
};

namespace {

const WebSettings kDefaults;

WebSettings Sanitised(WebSettings s) {
  if (!(s.timeoutSeconds > 0)) s.timeoutSeconds = kDefaults.timeoutSeconds;
  if (!(s.connectTimeoutSeconds > 0)) s.connectTimeoutSeconds = kDefaults.connectTimeoutSeconds;
  if (s.maxBytes <= 0) s.maxBytes = kDefaults.maxBytes;
  return s;
}

// The URL's scheme in lower case ("" when it has none).
std::string SchemeOf(const std::string& url) {
  const size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  std::string scheme;
  for (const char c : url.substr(0, colon)) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return scheme;
}

long Milliseconds(double seconds) { return std::max(1L, static_cast<long>(std::llround(seconds * 1000.0))); }

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<WebClientCore::Transfer*>(user);
  const std::size_t n = size * count;
  if (transfer.body.size() + n > transfer.maxBytes) {
    transfer.tooLarge = true;
    return 0;  // makes libcurl stop with a write error
  }
  transfer.body.insert(transfer.body.end(), data, data + n);
  return n;
}

std::size_t ReadHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<WebClientCore::Transfer*>(user);
  const std::size_t n = size * count;
  std::string line(data, n);
  if (line.rfind("HTTP/", 0) == 0) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.pop_back();
    transfer.statusLine = std::move(line);
  }
  return n;
}

}  // namespace

WebClientCore::WebClientCore(WebSettings s) : settings(Sanitised(std::move(s))) {}

WebClientCore::~WebClientCore() { Close(); }

std::shared_ptr<WebRequest> WebClientCore::Refuse(std::shared_ptr<WebRequest> request, std::string error) {
  request->Finish(0, std::move(error), {});
  QueueHook(request);
  return request;
}

std::shared_ptr<WebRequest> WebClientCore::Start(std::string url, const RequestOptions& options) {
  std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), weak_from_this()));
  request->serial = ++started;
  const std::string scheme = SchemeOf(request->Url());
  const bool gameBuilt = options.origin == UrlOrigin::Game;
  if (scheme != "http" && scheme != "https" && !(gameBuilt && scheme == "file"))
    return Refuse(request, scheme == "file" ? "file URLs are allowed only for URLs the game builds itself"
                                            : "only http and https URLs are allowed");
  // libcurl opens with the first request.
  const CurlLibrary* curl = closed ? nullptr : Curl();
  if (curl && !multi) multi = curl->multi_init();
  CURL* easy = (curl && multi) ? curl->easy_init() : nullptr;
  if (!easy) return Refuse(request, "Could not start request");

  const long maxBytes = options.maxBytes > 0 ? options.maxBytes : settings.maxBytes;
  auto transfer = std::make_unique<Transfer>();
  transfer->easy = easy;
  transfer->request = request;
  transfer->maxBytes = static_cast<std::size_t>(maxBytes);

  curl->easy_setopt(easy, CURLOPT_URL, request->Url().c_str());
  curl->easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
  curl->easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl->easy_setopt(easy, CURLOPT_HEADERFUNCTION, ReadHeader);
  curl->easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
  curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, gameBuilt ? "http,https,file" : "http,https");
  // A web answer must never be able to send us into the local file system.
  curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl->easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  if (settings.clock)
    transfer->deadline = settings.clock() + settings.timeoutSeconds;  // checked in Poll
  else
    curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(settings.timeoutSeconds));
  curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(settings.connectTimeoutSeconds));
  curl->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  if (!settings.userAgent.empty()) curl->easy_setopt(easy, CURLOPT_USERAGENT, settings.userAgent.c_str());

  if (curl->multi_add_handle(multi, easy) != CURLM_OK) {
    curl->easy_cleanup(easy);
    return Refuse(request, "Could not start request");
  }
  transfers.emplace(request.get(), std::move(transfer));
  return request;
}

void WebClientCore::Poll() {
  // A hook may destroy the client; keep this state alive until Poll returns.
  const auto keepAlive = shared_from_this();
  if (!transfers.empty()) {
    for (auto& [transfer, result] : TakeFinished()) Complete(*transfer, result);
    if (settings.clock) {
      const double now = settings.clock();
      std::vector<Transfer*> late;
      for (auto& [key, transfer] : transfers)
        if (now >= transfer->deadline) late.push_back(transfer.get());
      for (Transfer* transfer : late) Complete(*transfer, CURLE_OPERATION_TIMEDOUT);
    }
  }
  RunDueHooks();
}

std::vector<std::pair<WebClientCore::Transfer*, int>> WebClientCore::TakeFinished() {
  std::vector<std::pair<Transfer*, int>> finished;
  int running = 0;
  Curl()->multi_perform(multi, &running);
  int left = 0;
  while (CURLMsg* message = Curl()->multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* transfer = nullptr;
    Curl()->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    if (transfer) finished.emplace_back(transfer, static_cast<int>(message->data.result));
  }
  return finished;
}

void WebClientCore::RunDueHooks() {
  // Hooks queued while these run (a new OnDone, an Abort) wait for the next round.
  auto due = std::exchange(dueHooks, {});
  for (auto& request : due) {
    if (closed) break;
    request->hookQueued = false;
    request->RunDoneHook();
  }
}

bool WebClientCore::Settle(double wallSeconds) {
  const auto keepAlive = shared_from_this();
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
  // Finished transfers wait here, so that they finish in the order they began.
  std::vector<std::pair<Transfer*, int>> done;
  while (done.size() < transfers.size()) {
    for (const auto& finished : TakeFinished()) done.push_back(finished);
    if (done.size() >= transfers.size() || std::chrono::steady_clock::now() >= until) break;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  std::sort(done.begin(), done.end(), [](const auto& a, const auto& b) { return a.first->request->serial < b.first->request->serial; });
  for (auto& [transfer, result] : done) Complete(*transfer, result);
  std::sort(dueHooks.begin(), dueHooks.end(), [](const auto& a, const auto& b) { return a->serial < b->serial; });
  const bool settled = transfers.empty();
  RunDueHooks();
  return settled;
}

void WebClientCore::Complete(Transfer& transfer, int resultCode) {
  const auto result = static_cast<CURLcode>(resultCode);
  long code = 0;
  Curl()->easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &code);
  curl_off_t expected = -1;
  Curl()->easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);

  std::string error;
  if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    error = "Body larger than " + std::to_string(transfer.maxBytes) + " bytes";
  } else if (result != CURLE_OK) {
    error = Curl()->easy_strerror(result);
  } else if (code >= 400) {
    error = transfer.statusLine.empty() ? "HTTP status " + std::to_string(code) : transfer.statusLine;
  } else if (expected >= 0 && static_cast<curl_off_t>(transfer.body.size()) < expected) {
    error = "Body shorter than its Content-Length";
  }

  auto request = transfer.request;
  request->Finish(code, std::move(error), std::move(transfer.body));
  Release(transfer);  // destroys transfer
  QueueHook(std::move(request));
}

void WebClientCore::Release(Transfer& transfer) {
  Curl()->multi_remove_handle(multi, transfer.easy);
  Curl()->easy_cleanup(transfer.easy);
  transfers.erase(transfer.request.get());
}

void WebClientCore::Cancel(const WebRequest& request) {
  const auto found = transfers.find(&request);
  if (found != transfers.end()) Release(*found->second);
}

void WebClientCore::QueueHook(std::shared_ptr<WebRequest> request) {
  if (closed || request->hookQueued) return;
  request->hookQueued = true;
  dueHooks.push_back(std::move(request));
}

void WebClientCore::Close() {
  if (closed) return;
  closed = true;
  for (auto& [key, transfer] : transfers) {
    Curl()->multi_remove_handle(multi, transfer->easy);
    Curl()->easy_cleanup(transfer->easy);
    transfer->request->Finish(0, "aborted", {});
  }
  transfers.clear();
  for (auto& request : dueHooks) request->hookQueued = false;
  dueHooks.clear();
  if (multi) Curl()->multi_cleanup(multi);
  multi = nullptr;
}

}  // namespace engine
