// Strict readers for numbers typed by a person (command line, play scripts):
// the whole text must be the number, finite and not negative.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game::app {

std::optional<double> ReadSeconds(std::string_view text);
std::optional<uint64_t> ReadCount(std::string_view text);

}  // namespace game::app
