// House-ad entries: a link whose last path segment names the promoted app's
// package id. The two cuts that split an entry, and the rule for a package
// id a store could have (shared by the game's list admission and the
// configuration linter).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The package an entry names: the part after its last "/", cut just before
// the last endkey in it. None when the entry has no "/" or no endkey, or the
// part after the last "/" has no endkey. May be empty ("/.png").
std::optional<std::string> Get_package(std::string_view entry, std::string_view endkey = ".");

// The image link of an entry: none without a "/"; the whole entry when it
// ends in "dl=1" (a shared-file download link); otherwise the entry up to,
// not including, its last "/".
std::optional<std::string> Get_link(std::string_view entry);

inline constexpr size_t kMaxPackageIdLength = 255;

// A package id a store could list: dot-separated segments, each a letter
// followed by letters, digits or "_" (ASCII), at most 255 characters in all.
// Rejects "", ".", "a..b", "..\\x", "%2e%2e%2f", spaces, quotes and "?".
bool IsValidPackageId(std::string_view package);

}  // namespace game
