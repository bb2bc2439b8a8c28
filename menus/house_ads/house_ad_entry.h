// The two cuts of a house-ad entry (a link whose last path segment names the
// promoted app's package) and the rule a package must pass before it becomes
// part of a file name or a store URL.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game::houseads {

// The image link: none without "/"; the whole entry when it ends in "dl=1"
// (a direct download link); otherwise the entry up to its last "/".
std::optional<std::string> LinkOf(std::string_view entry);

// The package: none without "/" or endkey, or when the part after the last
// "/" holds no endkey; otherwise that part cut just before its last endkey.
std::optional<std::string> PackageOf(std::string_view entry, std::string_view endkey = ".");

// A package id a store could have: letters, digits and "_" in "."-separated
// segments that each start with a letter, at most 255 characters.
bool IsStorePackage(std::string_view package);

// The store page of a package; the caller checks the package first.
std::string StorePageUrl(std::string_view package);

}  // namespace game::houseads
