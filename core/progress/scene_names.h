// The scenes of the build: which scene sits at which build index, and the
// names the game loads scenes by. assets/build.json lists the scenes in this
// order ("Lobby" is a build-list alias of "MainMenu").
#pragma once

namespace game::scenes {

struct BuildScene {
  int buildIndex;
  const char* name;
  const char* what;
};

inline constexpr BuildScene kBuildScenes[] = {
    {0, "Startup", "start-up screen: splash, consent, then build index 1"},
    {1, "MainMenu", "main menu, mode page, level grid, vehicle page (also named \"Lobby\")"},
    {2, "Haulstead", "the transport level scene: car and bike transport, levels 0 to 19"},
    {3, "Parking", "the parking level scene: car and bike parking"},
};

inline constexpr int kStartupIndex = 0;    // first scene at launch
inline constexpr int kMenuIndex = 1;       // where start-up leads
inline constexpr int kTransportIndex = 2;  // transport level scene
inline constexpr int kParkingIndex = 3;    // parking level scene

inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* Lobby = "Lobby";
inline constexpr const char* Haulstead = "Haulstead";
inline constexpr const char* FullScrenInstertitial = "FullScrenInstertitial";

}  // namespace game::scenes
