#pragma once

// A printable copy of the whole AdIDs record, for comparing states in tests.

#include <sstream>
#include <string>
#include <type_traits>

#include "ads/config/ad_ids.h"

namespace test_support {

inline std::string AdIDsSnapshot() {
  std::ostringstream out;
  game::AdIDs::ForEachField([&out](const char* name, const auto& field) {
    using T = std::decay_t<decltype(field)>;
    out << name << '=';
    if constexpr (std::is_same_v<T, std::optional<std::string>>) {
      out << (field ? '"' + *field + '"' : std::string("null"));
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
      out << '[';
      for (const std::string& item : field) out << '"' << item << "\",";
      out << ']';
    } else {
      out << field;
    }
    out << '\n';
  });
  return out.str();
}

}  // namespace test_support
