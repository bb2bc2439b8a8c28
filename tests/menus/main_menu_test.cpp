#include "menus/main_menu/main_menu_controller.h"

#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include "ads/behaviours/reader_xml_controller.h"
#include "core/progress/saved_keys.h"
#include "core/score/score_manager.h"
#include "menus/level_selection/level_controller.h"
#include "platform/device/device.h"
#include "tests/menus/menu_fixture.h"

namespace menus_test {
namespace {

using game::GlobalScripts;
using game::MainMenuController;

// The shipped menu scene with a ready rewarded video.
class MainMenuTest : public ShippedSceneTest {
 protected:
  void Open() {
    Load("MainMenu");
    engine.Step();
    menu = MainMenuController::instance.get();
    ASSERT_NE(menu, nullptr);
  }
  bool Active(const std::string& path) const {
    auto* o = engine.Find(path);
    return o && o->activeInHierarchy();
  }
  // Panels shown now, by name.
  std::vector<std::string> ShownPanels() const {
    std::vector<std::string> out;
    for (auto& p : menu->Panel)
      if (p && p->activeSelf()) out.push_back(p->name());
    return out;
  }
  MainMenuController* menu = nullptr;
};

TEST_F(MainMenuTest, TheWelcomePanelOpensOnAFreshInstallOnly) {
  Open();
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"WelcomePanel"});
  engine.Click("Canvas/WelcomePanel/Card/Claim");
  engine.RunGameTime(4);
  EXPECT_EQ(Int(game::keys::welcomereward), 1);
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"MainPanel"});
  Open();
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"MainPanel"});
}

TEST_F(MainMenuTest, MenuItemsHideOnlyForTheirOwnUnlockValue) {
  store->SetInt(game::keys::welcomereward, 1);
  struct Case {
    int item, stored;
    bool hidden;
  };
  const Case cases[] = {{0, 1, true}, {1, 1, true}, {2, 2, true}, {3, 1, false}, {3, 3, true}, {5, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("item " + std::to_string(c.item) + " holding " + std::to_string(c.stored));
    for (int k = 0; k < 6; ++k) store->SetInt(game::keys::unlockmenuthing(k), 0);
    store->SetInt(game::keys::unlockmenuthing(c.item), c.stored);
    Open();
    EXPECT_EQ(!menu->LevelObjetsforwatchvideo[c.item]->activeSelf(), c.hidden);
  }
}

TEST_F(MainMenuTest, OffersPayTheLatestHandlerOnceAndTheRightBalance) {
  store->SetInt(game::keys::welcomereward, 1);
  Open();
  store->SetInt(game::keys::PlayerScore, 40);
  store->SetInt(game::keys::Cash, INT_MAX - 20);
  menu->Watchvideo_SecondMode();  // refused: no video yet
  EXPECT_TRUE(menu->NoAdPanel->activeSelf());
  VideosReady();
  menu->OnClickWatchVideo();
  Pay();
  Pay();
  EXPECT_EQ(Int(game::keys::Cash), INT_MAX) << "saturates, paid once";
  EXPECT_EQ(Int(game::keys::SecondMode), 0);
  menu->Watchvideo_Coin(6);
  Pay();
  engine.RunFor(0.6);
  EXPECT_EQ(Int(game::keys::PlayerScore), 40 + 150) << "coins, not Cash";
  menu->Watchvideo_Coin(3);
  Pay();
  engine.RunFor(0.6);
  EXPECT_EQ(Int(game::keys::unlockmenuthing(3)), 3);
  EXPECT_FALSE(menu->LevelObjetsforwatchvideo[3]->activeSelf());
  menu->Watchvideo_ThirdMode();
  Pay();
  EXPECT_EQ(Int(game::keys::ThirdMode), 1);
  EXPECT_FALSE(menu->ThirdModeLock->activeSelf());
  EXPECT_TRUE(menu->SecondModeLock->activeSelf());
}

TEST_F(MainMenuTest, ThePanelTransitionCountsTo99AndADoubleTapRunsOneBar) {
  store->SetInt(game::keys::welcomereward, 1);
  Open();
  MakeDriver();
  FillLoads();
  const auto placements = [&] { return Calls(std::string("ShowINTER ") + ads_test::kInter); };
  const size_t before = placements();
  const double start = engine.time().time;
  engine.Click("Canvas/MainPanel/Play");
  engine.Click("Canvas/MainPanel/Play");
  EXPECT_TRUE(ShownPanels().empty());
  std::vector<std::string> shown;
  size_t at86 = 0;
  while (!Active("Canvas/ModePanel") && engine.time().time < 30) {
    engine.Step();
    const std::string t = menu->Loadingtext->text;
    if (shown.empty() || shown.back() != t) {
      shown.push_back(t);
      if (t == "86%") at86 = placements();
    }
  }
  // 11.78 s of steps, to within a frame at 60 frames a second.
  EXPECT_NEAR(game::kPanelLoading.Seconds(), 11.78, 1e-9);
  EXPECT_NEAR(engine.time().time - start, 11.78, 1.0 / 60);
  ASSERT_EQ(shown.size(), 100u);
  EXPECT_EQ(shown.back(), "99%");
  EXPECT_EQ(at86 - before, 1u);
  EXPECT_EQ(placements() - before, 1u);
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"ModePanel"});
  EXPECT_FALSE(Active("Canvas/Loading"));
}

TEST_F(MainMenuTest, ALatePaidImpressionAfterTheMenuIsGonePaysNothing) {
  store->SetInt(game::keys::welcomereward, 1);
  Open();
  VideosReady();
  menu->OnClickWatchVideo();
  Load("MainMenu");  // the menu that asked is gone; a new one starts
  engine.Step();
  game::MainAdsManagerController::instance->give_Reward();
  engine.Step();
  EXPECT_EQ(Int(game::keys::Cash), 0);
  EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(MainMenuTest, TheExitTransitionEndsOnTheExitPanelAndYesQuits) {
  store->SetInt(game::keys::welcomereward, 1);
  Open();
  MakeDriver();
  FillLoads();
  const size_t before = Calls(std::string("ShowINTER ") + ads_test::kInter);
  engine.Click("Canvas/MainPanel/Exit");
  engine.RunGameTime(15);
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"ExitPanel"});
  EXPECT_EQ(Calls(std::string("ShowINTER ") + ads_test::kInter) - before, 1u);
  EXPECT_TRUE(logs.Contains("text"));
  EXPECT_FALSE(device().QuitRequested());
  engine.Click("Canvas/ExitPanel/Card/Yes");
  EXPECT_TRUE(device().QuitRequested());
}

TEST_F(MainMenuTest, LinksGoThroughTheDeviceAndThePrivacyAddressIsASetting) {
  store->SetInt(game::keys::welcomereward, 1);
  engine.settings().Set("app.privacyPolicyUrl", "https://example.org/p");
  engine.settings().Set("app.accountName", "Some Studio");
  Open();
  MakeDriver();
  engine.Click("Canvas/MainPanel/Privacy");
  engine.Click("Canvas/MainPanel/Rate");
  engine.Click("Canvas/MainPanel/More");
  const auto& urls = device().OpenedUrls();
  ASSERT_EQ(urls.size(), 3u);
  EXPECT_EQ(urls[0], "https://example.org/p");
  EXPECT_EQ(urls[1].rfind("market://details?id=", 0), 0u);
  EXPECT_EQ(urls[2].rfind("market://search?q=pub:Some", 0), 0u) << urls[2];
}

TEST_F(MainMenuTest, TheButtonLockHidesTheSavedButtonOnlyWhenItExists) {
  store->SetInt(game::keys::welcomereward, 1);
  struct Case {
    int lockAdd, bnum;
    std::vector<bool> shown;
    bool logged;
  };
  const Case cases[] = {{0, 0, {true, true, true}, false},
                        {1, 1, {true, false, true}, false},
                        {1, 7, {true, true, true}, true},
                        {1, -2, {true, true, true}, true},
                        {2, 0, {false, false, false}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("LockAdd " + std::to_string(c.lockAdd) + ", BNum " + std::to_string(c.bnum));
    logs.Clear();
    store->SetInt(game::keys::LockAdd, c.lockAdd);
    store->SetInt(game::keys::BNum, c.bnum);
    Open();
    std::vector<bool> shown;
    for (auto& b : menu->buttons) shown.push_back(b->activeSelf());
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(logs.Contains("names no button"), c.logged);
  }
}

TEST_F(MainMenuTest, AfterARelaunchTheFlagsFollowTheSavedMode) {
  store->SetString(game::keys::Mode, "BikeP_Mode_");
  Open();
  EXPECT_TRUE(GlobalScripts::Parking);
  EXPECT_TRUE(GlobalScripts::bikelevel);
}

// Counts in the store each load of the scene that holds it (a scene loaded
// and replaced in one frame awakes, though it never starts).
class LoadCounter : public engine::Behaviour {
 public:
  std::string key;
  void Awake() override {
    auto* store = engine().Service<engine::KeyValueStore>();
    store->SetInt(key, store->GetInt(key) + 1);
  }
  static void Bind(engine::ClassBuilder<LoadCounter>& c) { c.field("key", &LoadCounter::key); }
};

TEST_F(MenuTest, ThePlayFlowsLoadTheSceneOfTheChosenFamilyOncePerDoubleTap) {
  engine.classDb().Register<LoadCounter, engine::Behaviour>("LoadCounter");
  for (const char* scene : {"Haulstead", "Parking"})
    std::ofstream(engine.assetsPath() / "scenes" / (std::string(scene) + ".json"))
        << R"({"objects": [{"name": "Loads", "components": [{"type": "LoadCounter", "fields": {"key": "loads)"
        << scene << R"("}}]}]})";
  engine.SetBuildList({"Startup", "Menu", "Haulstead", "Parking"});
  for (const bool parking : {false, true}) {
    const std::string scene = parking ? "Parking" : "Haulstead";
    SCOPED_TRACE(scene);
    engine.LoadSceneNow("Menu");
    auto* menu = Make("Menu")->AddComponent<MainMenuController>();
    GlobalScripts::Parking = parking;
    menu->GPScene();
    menu->GPScene();  // a double tap
    for (int frame = 0; frame < 5; ++frame) engine.Step();
    EXPECT_EQ(engine.activeScene()->name(), scene);
    EXPECT_EQ(Int("loads" + scene), 1);
  }
}

TEST_F(ShippedSceneTest, TheConfigurationReaderIsCreatedOncePerLaunchAcrossScenes) {
  Load("Startup");
  engine.Step();
  auto readers = engine.FindObjectsOfType<game::ReaderXMLController>(true);
  ASSERT_EQ(readers.size(), 1u);
  const engine::Ref<game::ReaderXMLController> first = readers[0];
  for (int i = 0; i < 2; ++i) {
    Load("MainMenu");
    engine.Step();
    readers = engine.FindObjectsOfType<game::ReaderXMLController>(true);
    EXPECT_LE(readers.size(), 1u);
    if (!readers.empty()) { EXPECT_EQ(readers[0], first.get()); }
  }
}

}  // namespace
}  // namespace menus_test
