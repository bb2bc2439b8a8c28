// Scenes of the build. Indexes 0 to 3 are fixed by the game flow; the named
// scenes are loaded by name.
#pragma once

namespace game::scenes {

inline constexpr int kStartupIndex = 0;    // first scene at launch
inline constexpr int kMenuIndex = 1;       // where start-up leads
inline constexpr int kTransportIndex = 2;  // transport level scene
inline constexpr int kParkingIndex = 3;    // parking level scene

inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* Lobby = "Lobby";
inline constexpr const char* Haulstead = "Haulstead";
inline constexpr const char* FullScrenInstertitial = "FullScrenInstertitial";

}  // namespace game::scenes
