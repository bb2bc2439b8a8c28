// Lets a routine wait for a web request: `co_await request;` resumes it in the
// routine phase of the first frame after the request has finished (with an
// error or not).
#pragma once

#include <memory>

#include "platform/engine/routine.h"
#include "platform/web/web_request.h"

namespace engine {

inline WaitUntil operator co_await(const std::shared_ptr<WebRequest>& request) {
  return WaitUntil{[request] { return !request || request->IsDone(); }};
}

}  // namespace engine
