// The rules of the transport level flow, as tables and small pure
// functions: what each level index sets up when the scene starts, how a win
// and the success dialog unlock levels, where next level goes, and which
// success step follows the delay.
#pragma once

#include <string>

#include "core/progress/level_set.h"

namespace engine {
class Random;
}

namespace game {

// --- level set-up when the scene starts

enum class SkyChoice { Untouched, Default, Alternative };

struct LevelSetup {
  bool hideDefaultTruck = false;
  SkyChoice sky = SkyChoice::Default;
  bool enableTimer = true;
  bool moveTruck1 = false;       // truck1 to level8firstpartkinposition
  bool placeDummyTruck = false;  // show DummyTruckLvl13 at DummyTruckPos13
  bool showWaterPlane = false;
  bool hideShip = false;
  bool operator==(const LevelSetup&) const = default;
};

// First table: the first row that holds the level applies.
struct LevelBaseRow {
  LevelSet levels;
  bool hideDefaultTruck;
  SkyChoice sky;
  bool enableTimer;
};
inline constexpr LevelBaseRow kLevelBaseTable[] = {
    {LevelSet{1, 8, 11, 17}, true, SkyChoice::Untouched, false},
    {LevelSet{2, 13, 19}, false, SkyChoice::Alternative, false},
    {LevelSet::All(), false, SkyChoice::Default, true},
};

// Second table, applied after the first: every row that holds the level adds its steps.
enum LevelExtra : unsigned {
  kMoveTruck1 = 1,
  kPlaceDummyTruck = 2,
  kShowWaterPlane = 4,
  kEnableTimer = 8,
  kHideShip = 16,
};
struct LevelExtraRow {
  LevelSet levels;
  unsigned extras;
};
inline constexpr LevelExtraRow kLevelExtraTable[] = {
    {LevelSet{7}, kMoveTruck1},
    {LevelSet{12}, kPlaceDummyTruck},
    {LevelSet{13, 19}, kShowWaterPlane},
    {LevelSet{14}, kEnableTimer | kHideShip},
};

LevelSetup LevelSetupFor(int level);

// --- progress

// A progress step: whether to store a value, and the log line to write.
struct ProgressStep {
  bool store = false;
  int value = 0;
  std::string log;  // empty: none
  bool operator==(const ProgressStep&) const = default;
};

// The level win: replaying an older level unlocks nothing; the saved value
// rises by one up to 19 (logging "GameController Cont:" and the new value),
// and at 19 stays there ("0level"). A negative saved value counts as 0.
ProgressStep WinUnlock(int played, int saved);

// The success dialog's own step for "CurrLevelIndex": below
// kSuccessDialogUnlockEnd it rises by one; from there on it is left as it is
// ("0level"), so it never lowers the unlocks of the 20 levels. A negative
// saved value counts as 0.
inline constexpr int kSuccessDialogUnlockEnd = 9;
ProgressStep SuccessDialogUnlock(int saved);

// The win of level index 2 asks for a rating once, until the saved "rateUs" is 1.
inline constexpr int kRatePromptLevel = 2;
bool WinShowsRatePrompt(int level, int savedRateUs);

// Next level: the next index below 19; after 19 a random index 0..17.
int NextLevelIndex(int current, engine::Random& random);

// The level index held in 0..19 (developer override, a level stepped back).
int ClampTransportLevel(int level);

// --- the delayed success

enum class SuccessStep { OnSuccess, OnSuccessRate };

struct SuccessChoice {
  SuccessStep step;
  bool logRateShow;  // "rateShow"
  bool operator==(const SuccessChoice&) const = default;
};

// From the level index and the saved "RateSeen" and "Rated".
SuccessChoice ChooseSuccessStep(int level, int rateSeen, int rated);

}  // namespace game
