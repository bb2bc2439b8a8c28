#include "menus/vehicle_selection/playerselection.h"

#include <string>

#include "core/progress/saved_keys.h"
#include "menus/main_menu/main_menu_controller.h"
#include "menus/vehicle_selection/bike_mat_changer.h"
#include "menus/vehicle_selection/load_object_from_project.h"
#include "platform/render/data/mesh_renderer.h"
#include "tests/menus/menu_fixture.h"

namespace menus_test {
namespace {

using game::playerselection;

// The shipped menu scene's car and bike pages.
class VehiclePageTest : public ShippedSceneTest {
 protected:
  VehiclePageTest() {
    store->SetInt(game::keys::welcomereward, 1);
    Load("MainMenu");
    engine.Step();
  }
  playerselection* OpenPage(const std::string& name) {
    auto* menu = game::MainMenuController::instance.get();
    for (auto& panel : menu->Panel)
      if (panel->name() == name) {
        menu->EnablePanel(panel.get());
        return panel->GetComponent<playerselection>();
      }
    ADD_FAILURE() << "no panel " << name;
    return nullptr;
  }
  static bool Shown(const engine::Ref<engine::Button>& b) { return b->gameObject().activeSelf(); }
};

TEST_F(VehiclePageTest, BrowsingShowsOneVehicleAndTheButtonsThatApply) {
  playerselection* page = OpenPage("CarPage");
  ASSERT_EQ(page->VehicleCount(), 6);
  EXPECT_TRUE(page->Model[0]->activeSelf());
  EXPECT_TRUE(page->ModelsObject->activeSelf());
  EXPECT_FALSE(Shown(page->PreviousBtn));
  EXPECT_FALSE(Shown(page->Buy));
  EXPECT_TRUE(Shown(page->select));
  EXPECT_TRUE(Shown(page->NextBtn));
  for (int i = 0; i < 8; ++i) page->ChangePlayer(1);  // past the end stays on the last
  EXPECT_EQ(page->index, 5);
  EXPECT_FALSE(Shown(page->NextBtn));
  EXPECT_TRUE(Shown(page->Buy));
  EXPECT_FALSE(Shown(page->select));
  int models = 0, cards = 0;
  for (int i = 0; i < 6; ++i) {
    models += page->Model[i]->activeSelf();
    cards += page->Spec_Image[i]->activeSelf();
  }
  EXPECT_EQ(models, 1);
  EXPECT_EQ(cards, 1);
  OpenPage("ModePanel");
  EXPECT_FALSE(page->ModelsObject->activeSelf());
  page = OpenPage("CarPage");
  EXPECT_EQ(page->index, 5) << "reopens on the vehicle last viewed";
  EXPECT_TRUE(page->Model[5]->activeSelf());
}

TEST_F(VehiclePageTest, BuyingNeedsTheBalanceToReachThePriceAndSpendsNothing) {
  struct Case {
    int cash;
    bool bought;
  };
  for (const Case c : {Case{499, false}, Case{500, true}}) {
    SCOPED_TRACE("Cash " + std::to_string(c.cash));
    store->SetInt(game::keys::PLAYER(2), 0);
    store->SetInt(game::keys::Cash, c.cash);
    playerselection* page = OpenPage("CarPage");
    page->PriceInList[2] = 500;
    page->index = 0;
    page->ChangePlayer(2);
    page->Buy_Player();
    EXPECT_EQ(Int(game::keys::PLAYER(2)), c.bought ? 1 : 0);
    EXPECT_EQ(Int(game::keys::Cash), c.cash);
    EXPECT_EQ(Shown(page->select), c.bought);
    EXPECT_EQ(Shown(page->Buy), !c.bought);
  }
}

TEST_F(VehiclePageTest, SelectingSavesTheCatalogueNumberOfAnOwnedVehicleOnly) {
  playerselection* bikes = OpenPage("BikePage");
  bikes->ChangePlayer(2);
  bikes->SelectPlayer();  // not owned
  EXPECT_FALSE(store->HasKey(game::keys::PLAYERIndex));
  store->SetInt(game::keys::PLAYER(8), 1);
  bikes->ChangePlayer(0);
  bikes->SelectPlayer();
  EXPECT_EQ(Int(game::keys::PLAYERIndex), 8);
  EXPECT_FALSE(bikes->gameObject().activeSelf());
}

TEST_F(MenuTest, APageWithListsOfUnequalLengthShowsTheShortestAndLogsIt) {
  engine::GameObject* root = Make("Page", false);
  auto* page = root->AddComponent<playerselection>();
  for (int i = 0; i < 3; ++i) page->Model.push_back(Make("Model", false));
  for (int i = 0; i < 2; ++i) page->Spec_Image.push_back(Make("Card", false));
  page->PriceInList = {0, 100, 200, 300};
  root->SetActive(true);
  page->ChangePlayer(5);
  EXPECT_EQ(page->index, 1);
  EXPECT_TRUE(page->Spec_Image[1]->activeSelf());
  EXPECT_TRUE(logs.Contains("differ in length; showing 2 vehicles"));
  page->PriceInList.clear();
  page->ChangePlayer(-1);
  page->Buy_Player();
  EXPECT_TRUE(logs.Contains("no vehicles"));
}

TEST_F(MenuTest, BikeColoursComeFromTheListsAndEmptyListsSkipTheirStep) {
  const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};
  struct Case {
    const char* name;
    std::vector<engine::Color> mats, helmet, body;
    const char* logged;  // "" when nothing is logged
  };
  const Case cases[] = {
      {"full lists", {red, green}, {blue, grey}, {green, red}, ""},
      {"no part materials", {}, {blue}, {red}, "no materials for the bike parts"},
      {"no rider materials", {red}, {}, {}, "no helmet and body materials"},
      {"unpaired lists use the pairs", {red}, {blue, grey, green}, {red}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logs.Clear();
    engine::GameObject* bike = Make("Bike", false);
    auto* part = Make("Frame", true, bike)->AddComponent<engine::MeshRenderer>();
    engine::GameObject* rider = Make("Rider", true, bike);
    auto* bodyR = rider->AddComponent<engine::MeshRenderer>();
    auto* helmetR = Make("Helmet", true, rider)->AddComponent<engine::MeshRenderer>();
    auto* changer = bike->AddComponent<game::BikeMatChanger>();
    changer->components = {engine::Ref<engine::GameObject>(&part->gameObject())};
    changer->Mats = c.mats;
    changer->player = rider;
    changer->helmet = c.helmet;
    changer->body = c.body;
    bike->SetActive(true);
    engine.Step();
    if (!c.mats.empty()) { EXPECT_NE(std::find(c.mats.begin(), c.mats.end(), part->color), c.mats.end()); }
    if (!c.body.empty()) {
      ASSERT_EQ(changer->Materials.size(), 2u);
      const auto i = std::find(c.helmet.begin(), c.helmet.end(), helmetR->color) - c.helmet.begin();
      ASSERT_LT(i, static_cast<long>(c.body.size()));
      EXPECT_EQ(bodyR->color, c.body[static_cast<size_t>(i)]);
    }
    if (*c.logged) { EXPECT_TRUE(logs.Contains(c.logged)); }
  }
}

TEST_F(ShippedSceneTest, AResourceIsCopiedWhenShownAndRemovedOnCompletion) {
  engine::GameObject* holder = engine.CreateGameObject("Holder");
  holder->SetActive(false);
  auto* loader = holder->AddComponent<game::Load_Object_FromProject>();
  loader->objectName = "vehicles/ScooterBody";
  holder->SetActive(true);
  ASSERT_TRUE(loader->LOADEDOBJECT);
  EXPECT_TRUE(logs.Contains("NAMEOBJECTvehicles/ScooterBody"));
  EXPECT_TRUE(logs.Contains("BikeBody(Clone) CLONED"));
  engine::Ref<engine::GameObject> copy = loader->LOADEDOBJECT;
  game::Load_Object_FromProject::instance->DESRROYOBJECT();
  engine.Step();
  EXPECT_FALSE(copy);
  EXPECT_FALSE(holder->activeSelf());
  loader->objectName = "NoSuchThing";
  holder->SetActive(true);
  EXPECT_FALSE(loader->LOADEDOBJECT);
}

}  // namespace
}  // namespace menus_test
