// The game's version, as the analytics records and the ad report give it.
#pragma once

namespace game::app {

inline constexpr const char* kGameVersion = "1.0.0";

}  // namespace game::app
