#include "platform/web/web_request.h"

#include <utility>

#include "platform/web/web_client_core.h"

namespace engine {

WebRequest::WebRequest(std::string requestUrl, std::weak_ptr<WebClientCore> owner)
    : url(std::move(requestUrl)), client(std::move(owner)) {}

std::string WebRequest::Text() const { return std::string(body.begin(), body.end()); }

void WebRequest::Abort() {
  if (done) return;
  const auto self = shared_from_this();
  Finish(0, "aborted", {});
  if (const auto core = client.lock()) {
    core->Cancel(*this);
    core->QueueHook(self);
  }
}

void WebRequest::OnDone(std::function<void()> callback) {
  doneHook = std::move(callback);
  if (!done) return;
  if (const auto core = client.lock()) core->QueueHook(shared_from_this());
}

void WebRequest::Finish(long code, std::string errorText, std::vector<std::uint8_t> data) {
  done = true;
  responseCode = code;
  error = std::move(errorText);
  body = std::move(data);
}

void WebRequest::RunDoneHook() {
  auto hook = std::exchange(doneHook, nullptr);
  if (hook) hook();
}

}  // namespace engine
