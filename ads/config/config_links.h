#pragma once

#include <array>
#include <string>
#include <string_view>

namespace game {

// The configuration reader's link properties: house-ad links of the last
// settings element read, and the URLs of the two remote configuration files.
struct ConfigLinks {
  std::string Fullscreen_AdA;
  std::string Fullscreen_AdB;
  std::string Fullscreen_AdC;
  std::string Fullscreen_AdD;
  std::string Fullscreen_AdE;
  std::string Fullscreen_AdF;
  std::string ICON_AdA;
  std::string ICON_AdB;
  std::string ICON_AdC;
  std::string ICON_AdD;
  std::string ICON_AdE;
  std::string ICON_AdF;
  std::string ICON_AdG;
  std::string ICON_AdH;
  std::string ICON_AdI;
  std::string ICON_AdJ;
  std::string Game_UR;     // URL of the game-specific (global) file
  std::string Account_UR;  // URL of the account-wide file

  bool operator==(const ConfigLinks&) const = default;
};

struct NamedLink {
  std::string_view name;
  std::string ConfigLinks::*member;
};

// The full-screen and icon links in list order.
inline constexpr std::array<NamedLink, 6> kFullscreenLinks{{
    {"Fullscreen_AdA", &ConfigLinks::Fullscreen_AdA},
    {"Fullscreen_AdB", &ConfigLinks::Fullscreen_AdB},
    {"Fullscreen_AdC", &ConfigLinks::Fullscreen_AdC},
    {"Fullscreen_AdD", &ConfigLinks::Fullscreen_AdD},
    {"Fullscreen_AdE", &ConfigLinks::Fullscreen_AdE},
    {"Fullscreen_AdF", &ConfigLinks::Fullscreen_AdF},
}};

inline constexpr std::array<NamedLink, 10> kIconLinks{{
    {"ICON_AdA", &ConfigLinks::ICON_AdA},
    {"ICON_AdB", &ConfigLinks::ICON_AdB},
    {"ICON_AdC", &ConfigLinks::ICON_AdC},
    {"ICON_AdD", &ConfigLinks::ICON_AdD},
    {"ICON_AdE", &ConfigLinks::ICON_AdE},
    {"ICON_AdF", &ConfigLinks::ICON_AdF},
    {"ICON_AdG", &ConfigLinks::ICON_AdG},
    {"ICON_AdH", &ConfigLinks::ICON_AdH},
    {"ICON_AdI", &ConfigLinks::ICON_AdI},
    {"ICON_AdJ", &ConfigLinks::ICON_AdJ},
}};

}  // namespace game
