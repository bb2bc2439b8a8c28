#include <climits>
#include <string>
#include <vector>

#include "core/progress/saved_keys.h"
#include "menus/level_selection/level_controller.h"
#include "menus/level_selection/levelselectoronoff.h"
#include "menus/main_menu/main_menu_controller.h"
#include "menus/mode_selection/mode_selection_manager.h"
#include "platform/sdk/jsonl_analytics.h"
#include "tests/menus/menu_fixture.h"

namespace menus_test {
namespace {

using game::GlobalScripts;
using game::LevelController;

// A level grid built in code: `buttons` level buttons under content, each with
// a "Lock" child (unless told otherwise) and a video button; the selection
// panel (levelselectoronoff) starts hidden, as in the menu scene.
class GridTest : public MenuTest {
 protected:
  void Build(int buttons = 20, bool withLocks = true) {
    engine::GameObject* screen = Make("LevelScreen", false);
    grid = screen->AddComponent<LevelController>();
    panel = Make("LevelPanel", false, screen);
    panel->AddComponent<game::levelselectoronoff>();
    engine::GameObject* content = Make("Content", true, panel);
    grid->content = content;
    for (int i = 0; i < buttons; ++i) {
      engine::GameObject* b = Make("Level" + std::to_string(i + 1), true, content);
      b->AddComponent<engine::Button>();
      grid->levelBtns.push_back(b);
      engine::GameObject* lock = withLocks ? Make("Lock", true, b) : Make("Padlock", true, b);
      grid->locks.push_back(lock);
      grid->LvlWatchVideo.push_back(Make("WatchVideo", false, b));
    }
    grid->loading = Make("Loading", false);
    grid->blackscreen = Make("Black", false, grid->loading.get());
    grid->p_nativead = Make("Native", false, grid->loading.get());
    grid->Loadingtext = Make("Percent", true, grid->loading.get())->AddComponent<engine::Text>();
    auto* slider = Make("Bar", true, grid->loading.get())->AddComponent<engine::Slider>();
    slider->maxValue = 100;
    grid->loadingFill = slider;
    screen->SetActive(true);
    engine.Step();
  }
  void Show() {
    panel->SetActive(false);
    panel->SetActive(true);
  }
  bool Open(int level) const {
    return grid->levelBtns[level]->GetComponent<engine::Button>()->interactable &&
           !grid->locks[level]->activeSelf();
  }
  std::vector<int> VideoButtons() const {
    std::vector<int> out;
    for (size_t i = 0; i < grid->LvlWatchVideo.size(); ++i)
      if (grid->LvlWatchVideo[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
  static void SetMode(bool parking, bool bike) {
    GlobalScripts::Parking = parking;
    GlobalScripts::bikelevel = bike;
  }

  LevelController* grid = nullptr;
  engine::GameObject* panel = nullptr;
};

TEST_F(GridTest, LocksFollowEachModesSavedProgressBoundedToTheGrid) {
  struct Case {
    const char* name;
    bool parking, bike;
    const char* key;
    int saved;  // INT_MIN: absent
    int open;   // levels 0..open are playable
    int video;  // the level with the video button, or -1
  };
  const Case cases[] = {
      {"fresh install, car transport", false, false, "CurrLevelIndex", INT_MIN, 0, 1},
      {"fresh install, bike parking", true, true, "ParkingLevelIndexBike", INT_MIN, 0, 1},
      {"car transport at 4", false, false, "CurrLevelIndex", 4, 4, 5},
      {"bike transport at 18", false, true, "CurrLevelIndexBike", 18, 18, 19},
      {"car parking at 19: all open", true, false, "ParkingLevelIndex", 19, 19, -1},
      {"past the grid", false, false, "CurrLevelIndex", 57, 19, -1},
      {"the top of the range", false, true, "CurrLevelIndexBike", INT_MAX, 19, -1},
      {"negative: shown as 0", true, false, "ParkingLevelIndex", -3, 0, 1},
  };
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* k : {"CurrLevelIndex", "CurrLevelIndexBike", "ParkingLevelIndex", "ParkingLevelIndexBike"})
      store->SetInt(k, 0);
    if (c.saved != INT_MIN) store->SetInt(c.key, c.saved);
    SetMode(c.parking, c.bike);
    Show();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Open(i), i <= c.open) << "level " << i;
    EXPECT_EQ(VideoButtons(), c.video < 0 ? std::vector<int>{} : std::vector<int>{c.video});
    if (c.saved != INT_MIN) { EXPECT_EQ(Int(c.key), c.saved) << "never rewritten"; }
  }
  EXPECT_TRUE(logs.Contains("parking,bike"));
}

TEST_F(GridTest, AShortGridOrOneWithoutLockChildrenIsLoggedAndStillWorks) {
  Build(12, false);
  store->SetInt(game::keys::CurrLevelIndex, 15);
  Show();
  EXPECT_TRUE(logs.Contains("the grid has 12 level buttons, not 20"));
  EXPECT_TRUE(logs.Contains("level button 0 has no \"Lock\" child"));
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(grid->levelBtns[i]->GetComponent<engine::Button>()->interactable);
}

TEST_F(GridTest, AVideoUnlockStoresTheModesKeyOncePerPaidImpression) {
  VideosReady();
  auto* menu = Make("Menu")->AddComponent<game::MainMenuController>();
  menu->NoAdPanel = Make("NoAd", false);
  Build();
  SetMode(false, true);
  store->SetInt(game::keys::CurrLevelIndexBike, 2);
  Show();
  menu->OffObjectAfterwatchvideo(3);
  Pay();
  Pay();  // a late second report pays nothing
  EXPECT_EQ(Int(game::keys::CurrLevelIndexBike), 3);
  EXPECT_EQ(Int(game::keys::CurrLevelIndex), 0);
  EXPECT_TRUE(Open(3));
  EXPECT_EQ(VideoButtons(), std::vector<int>{4});
  Show();  // reopening shows the same state
  EXPECT_TRUE(Open(3));
  EXPECT_FALSE(Open(4));
  EXPECT_EQ(VideoButtons(), std::vector<int>{4});
}

TEST_F(GridTest, TheVideoUnlockStepSaturatesAndStartsANegativeValueFromZero) {
  Build();
  SetMode(true, false);
  for (const auto& [saved, stored] : {std::pair{INT_MAX, INT_MAX}, std::pair{-6, 1}, std::pair{4, 5}}) {
    store->SetInt(game::keys::ParkingLevelIndex, saved);
    grid->LvlUnlockWV();
    EXPECT_EQ(Int(game::keys::ParkingLevelIndex), stored) << saved;
  }
}

TEST_F(GridTest, NoVideoShowsTheNoticeForOneSecondAndUnlocksNothing) {
  auto* menu = Make("Menu")->AddComponent<game::MainMenuController>();
  menu->NoAdPanel = Make("NoAd", false);
  Build();
  Show();
  menu->OffObjectAfterwatchvideo(1);  // no orchestrator: no video
  EXPECT_TRUE(menu->NoAdPanel->activeSelf());
  engine.RunGameTime(1.1);
  EXPECT_FALSE(menu->NoAdPanel->activeSelf());
  EXPECT_EQ(Int(game::keys::CurrLevelIndex), 0);
  EXPECT_FALSE(Open(1));
}

TEST_F(GridTest, APickRecordsTheLevelRunsTheBarOnceAndLoadsTheFamilysScene) {
  struct Case {
    const char* name;
    bool parking, bike;
    int level;
    const char* scene;
  };
  const Case cases[] = {
      {"car transport", false, false, 0, "Transport"},
      {"bike parking", true, true, 4, "Parking"},
  };
  StubScene("Transport");
  StubScene("Parking");
  MakeDriver();  // kept across scene loads
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlobalScripts::ResetToDefaults();
    engine.SetBuildList({"Startup", "Menu", "Transport", "Parking"});
    engine.LoadSceneNow("Menu");
    FillLoads();
    const size_t placements = Calls(std::string("ShowINTER ") + ads_test::kInter);
    Build();
    store->SetInt(c.parking ? (c.bike ? "ParkingLevelIndexBike" : "ParkingLevelIndex") : "CurrLevelIndex", 10);
    SetMode(c.parking, c.bike);
    Show();
    logs.Clear();
    const double start = engine.time().time;
    grid->OnClick(c.level);
    grid->OnClick(c.level + 1);  // a second tap while loading
    EXPECT_EQ(c.parking ? GlobalScripts::ParkingLevelIndex : GlobalScripts::CurrLevelIndex, c.level);
    EXPECT_EQ(c.parking ? GlobalScripts::CurrLevelIndex : GlobalScripts::ParkingLevelIndex, 0);
    std::vector<std::string> shown;
    size_t placementsAtShown = 0;
    while (engine.activeScene()->name() == "Menu" && engine.time().time - start < 30) {
      engine.Step();
      if (!grid) break;
      const std::string t = grid->Loadingtext ? grid->Loadingtext->text : "";
      if (!t.empty() && (shown.empty() || shown.back() != t)) {
        shown.push_back(t);
        if (t == "86%") placementsAtShown = Calls(std::string("ShowINTER ") + ads_test::kInter);
      }
    }
    EXPECT_EQ(engine.activeScene()->name(), c.scene);
    // 17.78 s of steps; the scene changes in the frame after the last one.
    EXPECT_NEAR(game::kLevelLoading.Seconds(), 17.78, 1e-9);
    EXPECT_NEAR(engine.time().time - start, 17.78 + 1.0 / 60, 1.0 / 60);
    ASSERT_EQ(shown.size(), 100u);
    EXPECT_EQ(shown.front(), "0%");
    EXPECT_EQ(shown.back(), "99%");
    EXPECT_EQ(placementsAtShown - placements, 1u) << "the placement runs once, right after 85 %";
    EXPECT_EQ(Calls(std::string("ShowINTER ") + ads_test::kInter) - placements, 1u);
    EXPECT_EQ(logs.Count("level click"), 1);
    sim->Close(engine::AdFormat::Interstitial, ads_test::kInter);
    engine.Step();
  }
}

TEST_F(MenuTest, ModeButtonsSaveTheStringAndSetBothFlagsTheEventOnlyWhileAnalyticsIsOn) {
  struct Case {
    const char* op;
    const char* mode;
    bool parking, bike;
    const char* event;
  };
  const Case cases[] = {
      {"bikemodeParking", "BikeP_Mode_", true, true, "VOXA5_BikeP_Mode"},
      {"transportmode", "CarT_Mode_", false, false, "VOXA5_CarT_Mode"},
      {"parkingmode", "CarP_Mode_", true, false, "VOXA5_CarP_Mode"},
      {"transportbike", "BikeT_Mode_", false, true, "VOXA5_BikeT_Mode"},
  };
  auto* page = Make("ModePanel")->AddComponent<game::ModeSelectionManager>();
  for (const bool analytics : {false, true}) {
    game::AdIDs::Check_Firebase = analytics;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.op) + (analytics ? " with analytics" : " without analytics"));
      engine.CallOperation(*page, c.op);
      EXPECT_EQ(store->GetString(game::keys::Mode), c.mode);
      EXPECT_EQ(GlobalScripts::Parking, c.parking);
      EXPECT_EQ(GlobalScripts::bikelevel, c.bike);
    }
  }
  std::vector<std::string> events;
  for (const auto& e : AnalyticsEvents()) events.push_back(e["event"]);
  EXPECT_EQ(events, (std::vector<std::string>{"VOXA5_BikeP_Mode", "VOXA5_CarT_Mode", "VOXA5_CarP_Mode",
                                              "VOXA5_BikeT_Mode"}));
}

TEST_F(MenuTest, TheModePageShowsEachModesSavedProgress) {
  store->SetInt("CurrLevelIndex", 3);
  store->SetInt("ParkingLevelIndexBike", 7);
  engine::GameObject* panel = Make("ModePanel", false);
  auto* page = panel->AddComponent<game::ModeSelectionManager>();
  engine::Ref<engine::Text>* labels[] = {&page->mode1, &page->mode2, &page->mode3, &page->mode4};
  for (auto* l : labels) *l = Make("Label", true, panel)->AddComponent<engine::Text>();
  panel->SetActive(true);
  EXPECT_EQ(page->mode1->text, "3");
  EXPECT_EQ(page->mode2->text, "0");
  EXPECT_EQ(page->mode3->text, "0");
  EXPECT_EQ(page->mode4->text, "7");
}

}  // namespace
}  // namespace menus_test
