#include "ads/config/config_rules.h"

#include <limits>

namespace game {
namespace {

bool IsIntegerSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

bool TRule(std::string_view value) { return value.find_first_of("tT") != std::string_view::npos; }

bool FRule(std::string_view value) { return value.find_first_of("fF") == std::string_view::npos; }

std::optional<int32_t> TryParseConfigInt(std::string_view value) {
  while (!value.empty() && IsIntegerSpace(value.front())) value.remove_prefix(1);
  while (!value.empty() && IsIntegerSpace(value.back())) value.remove_suffix(1);
  bool negative = false;
  if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
    negative = value.front() == '-';
    value.remove_prefix(1);
  }
  if (value.empty()) return std::nullopt;
  const int64_t limit = negative ? -int64_t{std::numeric_limits<int32_t>::min()} : std::numeric_limits<int32_t>::max();
  int64_t magnitude = 0;
  for (const char c : value) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) return std::nullopt;
  }
  return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

int32_t ParseConfigInt(std::string_view value) { return TryParseConfigInt(value).value_or(0); }

}  // namespace game
