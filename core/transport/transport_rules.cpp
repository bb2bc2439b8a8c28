#include "core/transport/transport_rules.h"

#include <algorithm>

#include "core/progress/saved_keys.h"
#include "platform/engine/random.h"

namespace game {

LevelSetup LevelSetupFor(int level) {
  LevelSetup s;
  for (const auto& row : kLevelBaseTable) {
    if (!row.levels.Contains(level)) continue;
    s.hideDefaultTruck = row.hideDefaultTruck;
    s.sky = row.sky;
    s.enableTimer = row.enableTimer;
    break;
  }
  for (const auto& row : kLevelExtraTable) {
    if (!row.levels.Contains(level)) continue;
    if (row.extras & kMoveTruck1) s.moveTruck1 = true;
    if (row.extras & kPlaceDummyTruck) s.placeDummyTruck = true;
    if (row.extras & kShowWaterPlane) s.showWaterPlane = true;
    if (row.extras & kEnableTimer) s.enableTimer = true;
    if (row.extras & kHideShip) s.hideShip = true;
  }
  return s;
}

ProgressStep WinUnlock(int played, int saved) {
  saved = std::max(saved, 0);
  if (played < saved) return {};
  if (saved >= modes::kTransportLastLevel) return {true, modes::kTransportLastLevel, "0level"};
  return {true, saved + 1, "GameController Cont:" + std::to_string(saved + 1)};
}

ProgressStep SuccessDialogUnlock(int saved) {
  saved = std::max(saved, 0);
  if (saved >= kSuccessDialogUnlockEnd) return {false, saved, "0level"};
  return {true, saved + 1, "GameController Cont:" + std::to_string(saved + 1)};
}

bool WinShowsRatePrompt(int level, int savedRateUs) { return level == kRatePromptLevel && savedRateUs != 1; }

int NextLevelIndex(int current, engine::Random& random) {
  if (current < modes::kTransportLastLevel) return std::max(current + 1, 0);
  return random.Range(0, modes::kTransportRandomNextMax + 1);
}

int ClampTransportLevel(int level) { return std::clamp(level, 0, modes::kTransportLastLevel); }

SuccessChoice ChooseSuccessStep(int level, int rateSeen, int rated) {
  if (level == 2 && rateSeen < 2) {
    if (rated != 1) return {SuccessStep::OnSuccessRate, true};
    return {SuccessStep::OnSuccess, false};
  }
  if (level == 5 && rateSeen <= 1 && rated != 1) return {SuccessStep::OnSuccessRate, false};
  return {SuccessStep::OnSuccess, false};
}

}  // namespace game
