// Two whole games in one process, their frames interleaved: each engine keeps
// its own mode, level, ad settings and live behaviours, and each plays its
// own level to the win.
#include <gtest/gtest.h>

#include "ads/config/ad_ids.h"
#include "app/game_setup.h"
#include "core/progress/global_scripts.h"
#include "core/progress/modes.h"
#include "core/transport/game_controller.h"
#include "platform/store/key_value_store.h"
#include "tests/support/temp_dir.h"

namespace {

struct Player {
  const char* mode;
  int level;
  game::app::Game game;
  bool won = false;
};

// Order matters: the mode flags and level index are written through class-level names that resolve
// to the current engine, so MakeCurrent comes first, and the scene loads last so that it starts
// with the mode and level already chosen.
void Start(Player& p, const std::filesystem::path& dataDir) {
  game::app::GameConfig config;
  config.assetsPath = GAME_SOURCE_DIR "/assets";
  config.dataDir = dataDir;
  config.logToStdout = false;
  p.game = game::app::CreateGame(config);
  engine::Engine& e = *p.game.engine;
  e.MakeCurrent();
  const game::ModeInfo* mode = game::FindMode(p.mode);
  e.Service<engine::KeyValueStore>()->SetString("Mode", mode->mode);
  game::ApplyModeFlags(*mode);
  game::GlobalScripts::CurrLevelIndex = p.level;
  ASSERT_EQ(e.LoadSceneNow("Haulstead"), "");
}

TEST(SideBySideTest, TwoGamesInterleavedEachPlayTheirOwnLevelToTheWin) {
  testing_support::TempDir dir;
  Player car{"CarT_Mode_", 0, {}};
  Player bike{"BikeT_Mode_", 1, {}};
  Start(car, dir.path() / "car");
  game::AdIDs::checkFull_Pause = true;  // the car game's ad settings only
  Start(bike, dir.path() / "bike");
  // Start has made the bike's engine current, so this reads the bike's own value and not the true
  // just set for the car.
  EXPECT_FALSE(game::AdIDs::checkFull_Pause) << "a new game starts at the launch settings";

  // Allows at most 12000 frames for each game and stops early once both have won.
  for (int frame = 0; frame < 200 * 60 && !(car.won && bike.won); ++frame) {
    for (Player* p : {&car, &bike}) {
      engine::Engine& e = *p->game.engine;
      // Nothing here calls MakeCurrent, so the checks below rely on Step leaving its own engine
      // current. The two players differ in level, bike flag and ad flag, so a value leaking across
      // shows in the same frame.
      e.Step();
      ASSERT_TRUE(game::GameController::instance) << p->mode;
      ASSERT_EQ(&game::GameController::instance->gameObject().engine(), &e) << p->mode << ": another game's controller";
      ASSERT_EQ(game::GlobalScripts::CurrLevelIndex, p->level) << p->mode;
      ASSERT_EQ(game::GlobalScripts::bikelevel, p == &bike) << p->mode;
      ASSERT_EQ(game::AdIDs::checkFull_Pause, p == &car) << p->mode;
      // Latched, so a win seen on one frame still counts on later ones.
      p->won = p->won || game::GameController::instance->levelWon();
    }
  }
  EXPECT_TRUE(car.won);
  EXPECT_TRUE(bike.won);
}

}  // namespace
