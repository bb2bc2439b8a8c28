#pragma once

#include <stdexcept>

namespace game {

// A configuration file that cannot be used; what() is a short, clear text
// that callers log after "ex-". It never contains the password.
class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The outer layer failed: not Base64, too short, not whole blocks, or bad
// padding (wrong password).
class ConfigDecryptError : public ConfigError {
 public:
  using ConfigError::ConfigError;
};

// The plaintext is not a well-formed XML document.
class ConfigParseError : public ConfigError {
 public:
  using ConfigError::ConfigError;
};

}  // namespace game
