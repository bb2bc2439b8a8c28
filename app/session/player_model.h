// The simulated player of `game --session MODEL.json`: how long a person
// takes to tap, how long they play, how often they pause, watch a rewarded
// video, go back to the menu or give up after too many full-screen ads.
// Plain data, read from a small JSON file (assets/sessions/README.md
// documents every field with the published figures behind its default).
#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace game::app {

// A positive quantity with a log-normal spread: the median, the standard
// deviation of its logarithm, and the bounds a draw is clamped to.
struct LogNormal {
  double median = 1;
  double spread = 0;
  double min = 0;
  double max = 1e9;
};

struct FatigueModel {
  int fullscreenAds = 5;      // this many full-screen ads ...
  double windowMinutes = 3;   // ... within this many minutes ...
  double quitChance = 0.35;   // ... make the player quit with this chance, at the ad's close
};

struct PlayerModel {
  LogNormal reactionSeconds{0.9, 0.45, 0.25, 6};  // from a control showing to the tap on it
  LogNormal sessionMinutes{5.5, 0.8, 0.5, 60};    // how long the player means to play
  double rewardedAcceptance = 0.3;                 // chance to take a rewarded-video offer
  double menuVideoChance = 0.1;                    // chance, per main-menu visit, to watch for free cash
  // Weights of CarT_Mode_, BikeT_Mode_, CarP_Mode_, BikeP_Mode_ (the mode page's order).
  std::array<double, 4> modeWeights{4, 2, 3, 1};
  // Weights of how many times the player taps "next" on the vehicle page
  // before picking (0: the vehicle shown first).
  std::array<double, 3> vehicleWeights{6, 3, 1};
  double pausesPerMinute = 0.25;                 // while driving, game minutes
  LogNormal pauseSeconds{6, 0.7, 1, 120};        // how long the pause panel stays up
  double menuFromPause = 0.1;                    // chance a pause ends at the main menu
  double menuAfterLevel = 0.08;                  // chance a won level is followed by the main menu
  int restartsBeforeMenu = 2;                    // restarts of a failed level before going to the menu
  double giveUpLevelMinutes = 6;                 // real minutes in one level before restarting it
  FatigueModel fatigue;
};

struct PlayerModelRead {
  PlayerModel model;
  std::string error;  // one line naming the file and the field, or empty
};

// Reads a model file: every field is optional (absent keeps the default
// above); an unknown field, a wrong type or a value out of range is an error.
PlayerModelRead ReadPlayerModel(const std::filesystem::path& file);
// The same from text; `name` labels the error.
PlayerModelRead ParsePlayerModel(const std::string& text, const std::string& name);

}  // namespace game::app
