// Guards of the gameplay canvas against taps that arrive while a loading bar
// runs.
#include <string>

#include "core/canvas/canvas_manager.h"
#include "core/progress/global_scripts.h"
#include "tests/core/level_screen_fixture.h"

namespace {

using game::CanvasManager;
using game::GlobalScripts;

class CanvasGuardTest : public core_test::LevelScreenTest {
 protected:
  CanvasManager* MakeCanvas() {
    auto* c = Object("Canvas")->AddComponent<CanvasManager>();
    for (auto* field : {&c->pausedPanel, &c->loadingGameplay, &c->LoadingP_Native, &c->interstitial,
                        &c->Rewardpanel, &c->complete_panelButtons, &c->coinanimations, &c->NoAdPanel})
      *field = Object("Panel", nullptr, false);
    c->loading_Text = TextObject("LoadingText");
    c->rewardtxt = TextObject("RewardText");
    c->rewardVideotext = TextObject("RewardVideoText");
    c->coinsText = TextObject("CoinsText");
    engine.Step();
    return c;
  }
};

// Whichever leave or resume tap comes first, any other tap while its bar runs
// changes nothing: the level index steps at most once, no second restart.
TEST_F(CanvasGuardTest, EveryTapWhileABarRunsIsIgnored) {
  struct Tap {
    const char* name;
    void (CanvasManager::*press)();
  };
  const Tap taps[] = {
      {"next level", &CanvasManager::OnNextTap},
      {"restart", &CanvasManager::OnRestartTap},
      {"main menu", &CanvasManager::OnMainTap},
      {"resume", &CanvasManager::OnResumeTap},
  };
  for (const Tap& first : taps) {
    SCOPED_TRACE(std::string("first tap: ") + first.name);
    engine.LoadSceneNow("Demo");
    GlobalScripts::CurrLevelIndex = 6;
    logs.Clear();
    CanvasManager* canvas = MakeCanvas();
    engine.time().timeScale = 0;
    (canvas->*first.press)();
    const int level = GlobalScripts::CurrLevelIndex;
    EXPECT_EQ(level, first.name == std::string("next level") ? 7 : 6);
    for (const Tap& again : taps) (canvas->*again.press)();
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, level);
    EXPECT_EQ(logs.Count("restart"), first.name == std::string("restart") ? 1 : 0);
  }
}

}  // namespace
