// The store page a house ad opens for its promoted app.
#pragma once

#include <string>
#include <string_view>

namespace game::houseads {

// "market://details?id=" + package; the caller checks the package first.
inline std::string StorePageUrl(std::string_view package) { return "market://details?id=" + std::string(package); }

}  // namespace game::houseads
