// The consent SDK as the game uses it: the current consent status.
#pragma once

namespace engine {

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };

const char* ConsentStatusName(ConsentStatus status);

class Consent {
 public:
  virtual ~Consent() = default;
  virtual ConsentStatus Status() const = 0;
};

}  // namespace engine
