// The headless campaign: plays every level of a mode in order, the way a
// player does after picking the mode and its first level, moving on through
// the completion panel's next-level button, and reports one line per level
// and a summary. It is the game's acceptance run (CI plays the modes).
//
//   level 3: won, game 61.4 s, wall 812 ms, coins 600, reached "onto the truck",
//            hidden controls 0.0 s moving, hidden taps 0 of 2, cut-scenes: carried 3.1 s
//
// A level that is not won (failed, timed out, or stuck: no progress for
// kStuckSeconds of game time) is reported and the campaign goes on with the
// next level by loading it directly. The run passes only when every level is
// won and played fair (PlayedFair).
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/control_watch.h"
#include "app/trajectory.h"

namespace engine {
class Engine;
}

namespace game {
struct ModeInfo;
}

namespace game::app {

enum class LevelOutcome { Won, Failed, TimedOut, Stuck };

const char* OutcomeName(LevelOutcome outcome);

struct LevelReport {
  int index = 0;
  LevelOutcome outcome = LevelOutcome::Stuck;
  double gameSeconds = 0;
  double wallMilliseconds = 0;
  int coinsAfter = 0;
  std::string lastObjective;
  int frames = 0;
  double slowestFrameMilliseconds = 0;  // wall clock of the level's slowest frame
  double stepMilliseconds = 0;          // wall clock inside the game's own frames, without the harness
  ControlReport controls;                // through the player's own controls?
  TrajectorySummary trajectory;          // what the vehicle really drove
};

// True when the level was played only through controls a person could use:
// nothing moved the vehicle with its controls hidden outside the game's
// cut-scenes, and no tap went to a control that was not on screen.
bool PlayedFair(const LevelReport& report);

struct CampaignOptions {
  std::string mode;  // one of the four mode strings
  // Brings the game to the mode's first level as a player would. The
  // default stores the mode, sets its flags and level 0 and loads the
  // family's scene; returns an error text, or empty.
  std::function<std::string(engine::Engine&, const ModeInfo&)> enterFirstLevel;
  // When set, every level is played in a game of its own (the engine given
  // to RunCampaign is not played): called with the level's index, it
  // returns the engine of a fresh game on the same data folder (so a
  // recording of each level starts at a launch), which the campaign enters
  // at that level directly; the level before is still left through its
  // next-level button, in its own game.
  std::function<engine::Engine*(int level)> gameForLevel;
  // Called with each level's report as soon as the level ends.
  std::function<void(engine::Engine&, const LevelReport&)> levelEnded;
  double stuckSeconds = 60;     // game seconds without progress
  double levelCapSeconds = 1200;  // game seconds a level may take in all
};

// The default first-level entry (see CampaignOptions::enterFirstLevel).
std::string EnterFirstLevelDirectly(engine::Engine& e, const ModeInfo& mode);
// Stores the mode, sets its flags and the level, and loads the family's scene.
std::string EnterLevelDirectly(engine::Engine& e, const ModeInfo& mode, int level);

// Plays the campaign; writes the report lines to out. Returns the per-level
// reports (empty when the campaign could not start; *error says why).
std::vector<LevelReport> RunCampaign(engine::Engine& e, const CampaignOptions& options, std::FILE* out,
                                     std::string* error);

// One report line, as printed.
std::string FormatReport(const LevelReport& report);

}  // namespace game::app
