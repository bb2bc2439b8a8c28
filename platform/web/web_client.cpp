#include "platform/web/web_client.h"

#include <utility>

#include "platform/web/web_client_core.h"

namespace engine {

WebClient::WebClient(WebSettings settings) : core(std::make_shared<WebClientCore>(std::move(settings))) {}

WebClient::~WebClient() { core->Close(); }

std::shared_ptr<WebRequest> WebClient::Get(std::string url, RequestOptions options) {
  return core->Start(std::move(url), options);
}

void WebClient::Poll() { core->Poll(); }

bool WebClient::Settle(double wallSeconds) { return core->Settle(wallSeconds); }

std::size_t WebClient::Pending() const { return core->Pending(); }

}  // namespace engine
