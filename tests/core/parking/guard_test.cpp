// Guards of the parking controller against taps that arrive while a loading
// bar runs.
#include <functional>
#include <string>

#include "core/parking/levels_manager.h"
#include "core/parking/ui_manager_parking.h"
#include "core/progress/global_scripts.h"
#include "tests/core/level_screen_fixture.h"

namespace {

using game::GlobalScripts;
using game::UI_managerParking;

class ParkingGuardTest : public core_test::LevelScreenTest {
 protected:
  UI_managerParking* MakeController() {
    auto* list = Object("LevelsManager")->AddComponent<game::Levels_Manager>();
    engine::GameObject* templates = Object("Templates", nullptr, false);
    for (int i = 0; i < 20; ++i) list->Levels.push_back(Object("Level" + std::to_string(i), templates));
    auto* c = Object("ParkingController")->AddComponent<UI_managerParking>();
    for (auto* field : {&c->RccCanvas, &c->BikeCanvas, &c->RccCamera, &c->bikeCamera, &c->Enginebtn,
                        &c->ControllerPanel, &c->pausedPanel, &c->CompletedPanel, &c->randomReward,
                        &c->loadingGameplay, &c->LoadingP_Native, &c->interstitial})
      *field = Object("Panel", nullptr, false);
    c->loading_Text = TextObject("LoadingText");
    return c;
  }
};

// Whichever leave tap comes first, any other tap while its bar runs changes
// nothing: the level index steps at most once and no second restart starts.
TEST_F(ParkingGuardTest, EveryTapWhileABarRunsIsIgnored) {
  struct Tap {
    const char* name;
    void (UI_managerParking::*press)();
  };
  const Tap taps[] = {
      {"next level", &UI_managerParking::OnNextTap},
      {"restart", &UI_managerParking::OnRestartTap},
      {"main menu", &UI_managerParking::OnMainTap},
  };
  for (const Tap& first : taps) {
    SCOPED_TRACE(std::string("first tap: ") + first.name);
    engine.LoadSceneNow("Demo");
    GlobalScripts::ParkingLevelIndex = 5;
    logs.Clear();
    UI_managerParking* ui = MakeController();
    engine.Step();
    ui->OnPauseTap();
    (ui->*first.press)();
    const int level = GlobalScripts::ParkingLevelIndex;
    EXPECT_EQ(level, first.name == std::string("next level") ? 6 : 5);
    for (const Tap& again : taps) (ui->*again.press)();
    EXPECT_EQ(GlobalScripts::ParkingLevelIndex, level);
    EXPECT_EQ(logs.Count("restart"), first.name == std::string("restart") ? 1 : 0);
  }
}

}  // namespace
