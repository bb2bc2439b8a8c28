// Where the simulated player finds the controls it taps: the paths of the
// menu scene's buttons and of each level family's panels, as the scenes lay
// them out.
#pragma once

#include <array>
#include <string>

#include "core/progress/scene_names.h"

namespace game::app {

inline constexpr int kStartupScene = scenes::kStartupIndex;
inline constexpr int kMenuScene = scenes::kMenuIndex;
inline constexpr int kTransportScene = scenes::kTransportIndex;
inline constexpr int kParkingScene = scenes::kParkingIndex;

inline constexpr const char* kHouseAdScene = scenes::FullScrenInstertitial;
inline constexpr const char* kHouseAdClose = "HouseAdCanvas/CloseButton";

// The mode page's cards, in the order of PlayerModel::modeWeights.
struct ModeCard {
  const char* mode;
  const char* button;
  const char* lockWatch;  // the video that opens a locked mode; null when it never is
};
inline constexpr std::array<ModeCard, 4> kModeCards{{
    {"CarT_Mode_", "Canvas/ModePanel/CarTransport", nullptr},
    {"BikeT_Mode_", "Canvas/ModePanel/BikeTransport", "Canvas/ModePanel/BikeTransport/Lock/Watch"},
    {"CarP_Mode_", "Canvas/ModePanel/CarParking", nullptr},
    {"BikeP_Mode_", "Canvas/ModePanel/BikeParking", "Canvas/ModePanel/BikeParking/Lock/Watch"},
}};

struct VehiclePage {
  const char* page;
  const char* next;
  const char* previous;
  const char* select;
};

struct MenuScreens {
  const char* welcomeClaim = "Canvas/WelcomePanel/Card/Claim";
  const char* exitNo = "Canvas/ExitPanel/Card/No";
  const char* play = "Canvas/MainPanel/Play";
  const char* freeCash = "Canvas/MainPanel/FreeCash";
  const char* modeBack = "Canvas/ModePanel/Back";
  VehiclePage carPage{"Canvas/CarPage", "Canvas/CarPage/Next", "Canvas/CarPage/Previous", "Canvas/CarPage/Select"};
  VehiclePage bikePage{"Canvas/BikePage", "Canvas/BikePage/Next", "Canvas/BikePage/Previous",
                       "Canvas/BikePage/Select"};
};
inline constexpr MenuScreens kMenu{};

// The level grid: a button per level of the mode, counting from 1.
inline constexpr int kGridLevels = 20;

inline std::string LevelButton(int number) {
  return "Canvas/LevelScreen/LevelPanel/Grid/Content/Level" + std::to_string(number);
}

// A level scene's controls; null where the family has none.
struct LevelScreens {
  const char* pause;
  const char* resume;
  const char* pauseRestart;
  const char* pauseMenu;
  const char* failRestart;
  const char* failMenu;
  const char* video;    // the completion panel's rewarded offer
  const char* noVideo;  // the answer "no video" where the offer waits for one
  std::array<const char*, 2> next;  // each with the menu button beside it
  std::array<const char*, 2> menu;
  const char* giftWatch;
  const char* giftClose;
  std::array<const char*, 2> prompts;  // "later" on the rating prompts
};

inline constexpr LevelScreens kTransportScreens{
    "GameCanvas/Pause",
    "Panels/PausePanel/Resume",
    "Panels/PausePanel/Restart",
    "Panels/PausePanel/Menu",
    "Panels/FailedPanel/Restart",
    "Panels/FailedPanel/Menu",
    "Panels/CompletedPanel/RewardPanel/Video",
    nullptr,
    {"Panels/CompletedPanel/Buttons/Next", "Panels/SuccessPanel/Next"},
    {"Panels/CompletedPanel/Buttons/Menu", "Panels/SuccessPanel/Menu"},
    "Panels/Gift/Watch",
    "Panels/Gift/Close",
    {"Panels/RatePrompt/Later", "Panels/RatePanel/Later"},
};

inline constexpr LevelScreens kParkingScreens{
    "Canvas/Pause",
    "Canvas/PausedPanel/Resume",
    "Canvas/PausedPanel/Restart",
    "Canvas/PausedPanel/Menu",
    "Canvas/FailedPanel/Restart",
    "Canvas/FailedPanel/Menu",
    "Canvas/CompletedPanel/RewardPanel/WatchVideo",
    "Canvas/CompletedPanel/RewardPanel/Collect",
    {"Canvas/CompletedPanel/Buttons/Next", nullptr},
    {"Canvas/CompletedPanel/Buttons/Menu", nullptr},
    "Canvas/GiftPanel/Watch",
    "Canvas/GiftPanel/Close",
    {nullptr, nullptr},
};

}  // namespace game::app
