// Guards of the menus against saved values a tampered or very old store may
// hold.
#include <climits>
#include <string>

#include "core/progress/global_scripts.h"
#include "core/progress/saved_keys.h"
#include "menus/level_selection/level_controller.h"
#include "tests/menus/menu_fixture.h"

namespace menus_test {
namespace {

using game::GlobalScripts;

// The video unlock adds one level to the mode's progress: from the top of the
// range it stays there, from a negative value it opens level 1.
TEST_F(MenuTest, TheVideoUnlockSaturatesAndCountsANegativeProgressAs0) {
  struct Case {
    int saved, stored;
  };
  auto* grid = Make("LevelScreen")->AddComponent<game::LevelController>();
  engine.Step();
  GlobalScripts::Parking = true;
  GlobalScripts::bikelevel = false;
  for (const Case c : {Case{4, 5}, Case{INT_MAX, INT_MAX}, Case{-7, 1}}) {
    SCOPED_TRACE(c.saved);
    store->SetInt(game::keys::ParkingLevelIndex, c.saved);
    grid->LvlUnlockWV();
    EXPECT_EQ(Int(game::keys::ParkingLevelIndex), c.stored);
    EXPECT_EQ(Int(game::keys::CurrLevelIndex), 0) << "only the mode's own key";
  }
}

}  // namespace
}  // namespace menus_test
