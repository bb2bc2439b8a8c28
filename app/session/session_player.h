// A simulated player's session: `game --headless --session MODEL.json --seed N`.
//
// It starts at launch and plays as a person does, only by tapping what is
// on screen through the player's own input (platform/ui/player_input.h),
// each tap after a reaction time: consent, the welcome reward, a mode and
// a vehicle picked by the model's weights, the mode's levels in order
// (restarting a failed one a few times, then the menu), rewarded videos
// taken with a chance, pauses, returns to the main menu now and then. The
// autopilot and the level routes drive inside the levels, as in the
// campaign. The session ends when the player's drawn session length is up,
// or when too many full-screen ads in a short time make them quit.
//
// Every draw comes from the seed, so a seed, a build and a configuration
// give the same session, byte for byte in its analytics. At its end the
// session logs "hs_sim_quit" (reason "length", "fatigue" or "stuck",
// levels_won, levels_played, fullscreen_ads, rewarded_taken) before the
// game's own "hs_session_end".
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/session/player_model.h"

namespace engine {
class Engine;
}

namespace game::app {

struct SessionReport {
  std::string endReason;     // "length", "fatigue", "stuck"
  double seconds = 0;        // real seconds since launch at the end
  double plannedSeconds = 0;  // the session length drawn
  int levelsPlayed = 0;      // level starts, restarts included
  int levelsWon = 0;
  int fullscreenAds = 0;     // network and house full-screen ads seen
  int rewardedTaken = 0;     // video offers the player took
  int pauses = 0;
  int taps = 0;
};

// Plays the session on a started game (build index 0 not yet loaded) and
// writes its summary line to out.
SessionReport RunSession(engine::Engine& e, const PlayerModel& model, uint64_t seed, std::FILE* out);

// "session 7: ended by length after 331.5 s (planned 330.2 s), levels won 3 of 4, ..."
std::string FormatSessionReport(uint64_t seed, const SessionReport& report);

}  // namespace game::app
