// Every scene and prefab the game ships loads with the game's full class
// registration, so a renamed class, field or operation never slips through.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_setup.h"
#include "tests/support/engine_fixture.h"

namespace {

std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

class ShippedAssetsTest : public ::testing::Test {
 protected:
  game::app::Game Make() {
    game::app::GameConfig config;
    config.headless = true;
    config.assetsPath = GAME_SOURCE_DIR "/assets";
    config.dataDir = dir.path();
    config.logToStdout = false;
    config.overrides = {"device.internet=false"};
    return game::app::CreateGame(config);
  }
  testing_support::TempDir dir;
};

TEST_F(ShippedAssetsTest, EveryPrefabLoads) {
  auto game = Make();
  testing_support::LogCapture logs(game.engine->log());
  for (const auto& name : Names(GAME_SOURCE_DIR "/assets/prefabs"))
    EXPECT_NE(game.engine->LoadResource(name), nullptr) << name << ": " << testing::PrintToString(logs.Errors());
}

TEST_F(ShippedAssetsTest, EverySceneLoadsAndRunsASecond) {
  for (const auto& name : Names(GAME_SOURCE_DIR "/assets/scenes")) {
    auto game = Make();
    testing_support::LogCapture logs(game.engine->log());
    EXPECT_EQ(game.engine->LoadSceneNow(name), "") << name;
    game.engine->RunFor(1.0);
    EXPECT_TRUE(logs.Errors().empty()) << name << ": " << testing::PrintToString(logs.Errors());
  }
}

TEST_F(ShippedAssetsTest, TheBuildListNamesShippedScenes) {
  auto game = Make();
  const auto scenes = Names(GAME_SOURCE_DIR "/assets/scenes");
  ASSERT_FALSE(game.engine->buildList().empty());
  for (const auto& name : game.engine->buildList())
    EXPECT_TRUE(std::binary_search(scenes.begin(), scenes.end(), name)) << name;
}

}  // namespace
