// Scene-file support for enums written by name ("box", "Horizontal") as well
// as by number. A type opts in by specialising engine::FieldTraits with
// NamedEnumTraits and a table of its names.
#pragma once

#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/class_db.h"

namespace engine {

template <class E, size_t N>
struct EnumNames {
  std::array<std::pair<std::string_view, E>, N> entries;
};

inline bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// FieldTraits body for an enum with a names table: accepts a name (any case)
// or the enumerator's number; anything else is a load error listing the names.
template <class E, auto& kNames>
struct NamedEnumTraits {
  static constexpr const char* kName = "enum";
  static void FromJson(E& v, const FieldSource& s) {
    if (s.IsNumber()) {
      v = static_cast<E>(s.AsInt());
      return;
    }
    const std::string text = s.AsString();
    for (const auto& [name, value] : kNames.entries) {
      if (SameNameIgnoringCase(name, text)) {
        v = value;
        return;
      }
    }
    std::string known;
    for (const auto& [name, value] : kNames.entries) known += (known.empty() ? "" : ", ") + std::string(name);
    s.Fail("unknown value '" + text + "' (one of: " + known + ")");
  }
};

}  // namespace engine
