// Guards of the menus against indexes past the level grid and videos that pay
// after their screen is gone.
#include <string>

#include "core/progress/saved_keys.h"
#include "menus/level_selection/level_controller.h"
#include "menus/main_menu/main_menu_controller.h"
#include "tests/menus/menu_fixture.h"

namespace menus_test {
namespace {

// A video unlock of the last level, or of a level the grid does not have,
// reads no video button past the list: the last one opens and shows none after
// it, the others are logged and store nothing.
TEST_F(MenuTest, AVideoUnlockAtOrPastTheLastLevelStaysInTheGrid) {
  auto* grid = Make("LevelScreen")->AddComponent<game::LevelController>();
  for (int i = 0; i < 20; ++i) {
    engine::GameObject* button = Make("Level" + std::to_string(i + 1));
    button->AddComponent<engine::Button>()->interactable = false;
    grid->locks.push_back(Make("Lock", true, button));
    grid->LvlWatchVideo.push_back(Make("WatchVideo", false, button));
  }
  engine.Step();
  store->SetInt(game::keys::CurrLevelIndex, 18);
  grid->UnlockByVideo(19);
  EXPECT_FALSE(grid->locks[19]->activeSelf());
  EXPECT_TRUE(grid->locks[19]->transform().parent()->gameObject().GetComponent<engine::Button>()->interactable);
  for (const auto& video : grid->LvlWatchVideo) EXPECT_FALSE(video->activeSelf());
  EXPECT_EQ(Int(game::keys::CurrLevelIndex), 19);
  for (int level : {20, -1}) {
    SCOPED_TRACE(level);
    grid->UnlockByVideo(level);
    EXPECT_TRUE(logs.Contains("no level " + std::to_string(level) + " to unlock"));
    EXPECT_EQ(Int(game::keys::CurrLevelIndex), 19);
  }
}

// A menu left while its video plays: the late paid impression reaches nothing
// and pays nothing, whichever offer asked for it.
TEST_F(MenuTest, AVideoPaidAfterTheMenuIsGonePaysNothing) {
  struct Offer {
    const char* name;
    void (game::MainMenuController::*ask)();
  };
  const Offer offers[] = {
      {"cash", &game::MainMenuController::OnClickWatchVideo},
      {"second mode", &game::MainMenuController::Watchvideo_SecondMode},
      {"third mode", &game::MainMenuController::Watchvideo_ThirdMode},
  };
  VideosReady();
  for (const Offer& o : offers) {
    SCOPED_TRACE(o.name);
    auto* menu = Make("Menu")->AddComponent<game::MainMenuController>();
    menu->NoAdPanel = Make("NoAd", false);
    engine.Step();
    (menu->*o.ask)();
    engine.Destroy(&menu->gameObject());
    engine.Step();
    Pay();
    EXPECT_EQ(Int(game::keys::Cash), 0);
    EXPECT_EQ(Int(game::keys::SecondMode), 0);
    EXPECT_EQ(Int(game::keys::ThirdMode), 0);
  }
  EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
}

}  // namespace
}  // namespace menus_test
