// The form of an ad-mediation SDK key, as the SDK checks it before it
// initialises: 86 characters, each an ASCII letter, a digit or '_'. Shared
// with the configuration tools, which report keys the SDK would refuse.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace engine {

inline constexpr size_t kSdkKeyLength = 86;

inline bool IsWellFormedSdkKey(std::string_view key) {
  if (key.size() != kSdkKeyLength) return false;
  return std::all_of(key.begin(), key.end(), [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

}  // namespace engine
