#include "core/parking/levels_manager.h"

#include <set>

#include "core/parking/register_parking_types.h"
#include "core/progress/global_scripts.h"
#include "tests/core/core_test_fixture.h"

namespace {

using game::GlobalScripts;
using game::Levels_Manager;

class LevelsManagerTest : public core_test::CoreTest {
 protected:

  // A manager with `count` inactive template objects named Level0, Level1, ...
  Levels_Manager* MakeManager(int count) {
    engine::GameObject* holder = Object("Templates");
    holder->SetActive(false);
    auto* manager = Object("LevelsManager")->AddComponent<Levels_Manager>();
    for (int i = 0; i < count; ++i) {
      engine::GameObject* t = Object("Level" + std::to_string(i), holder);
      t->transform().SetPosition({static_cast<float>(i), 0, 0});
      manager->Levels.push_back(t);
    }
    return manager;
  }
};

TEST_F(LevelsManagerTest, PlacesThePickedLevelAtTheTemplatesPose) {
  GlobalScripts::ParkingLevelIndex = 2;
  auto* manager = MakeManager(4);
  engine.Step();
  ASSERT_TRUE(manager->currentLevel);
  EXPECT_EQ(manager->level, 2);
  EXPECT_TRUE(manager->currentLevel->activeInHierarchy());
  EXPECT_FLOAT_EQ(manager->currentLevel->transform().position().x, 2);
  EXPECT_EQ(Levels_Manager::LevelCount(), 4);
  // A later call replaces the placed copy.
  engine::Ref<engine::GameObject> first = manager->currentLevel;
  GlobalScripts::ParkingLevelIndex = 1;
  manager->instantiatelevel();
  engine.Step();
  EXPECT_FALSE(first);
  EXPECT_EQ(manager->level, 1);
}

TEST_F(LevelsManagerTest, AnIndexAtOrBeyondTheListIsARandomLevelButNeverTheLast) {
  struct Case {
    const char* name;
    int count, index;
    std::set<int> allowed;
  };
  const Case cases[] = {
      {"three templates, index 3", 3, 3, {0, 1}},
      {"three templates, index 9", 3, 9, {0, 1}},
      {"one template", 1, 1, {0}},
      {"negative index", 3, -1, {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<int> seen;
    auto* manager = MakeManager(c.count);
    GlobalScripts::ParkingLevelIndex = c.index;
    for (int i = 0; i < 40; ++i) {
      manager->instantiatelevel();
      ASSERT_TRUE(manager->currentLevel);
      seen.insert(manager->level);
    }
    for (int level : seen) EXPECT_TRUE(c.allowed.count(level)) << level;
    EXPECT_EQ(seen.size(), c.allowed.size());
  }
}

TEST_F(LevelsManagerTest, NoTemplatesOrAMissingOnePlacesNothingAndSaysSo) {
  auto* empty = MakeManager(0);
  empty->instantiatelevel();
  EXPECT_FALSE(empty->currentLevel);
  EXPECT_TRUE(logs.Contains("no parking level templates"));

  auto* holed = MakeManager(2);
  holed->Levels[1] = nullptr;
  GlobalScripts::ParkingLevelIndex = 1;
  holed->instantiatelevel();
  EXPECT_FALSE(holed->currentLevel);
  EXPECT_TRUE(logs.Contains("parking level template 1 is missing"));
}

}  // namespace
