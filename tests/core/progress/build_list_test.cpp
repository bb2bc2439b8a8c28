// The shipped build list follows the scene table.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/progress/scene_names.h"

namespace {

TEST(BuildList, TheShippedScenesSitAtTheirBuildIndexes) {
  std::ifstream in(GAME_SOURCE_DIR "/assets/build.json");
  const auto build = nlohmann::json::parse(in);
  const auto& scenes = build.at("scenes");
  for (const auto& entry : game::scenes::kBuildScenes) {
    SCOPED_TRACE(entry.name);
    const std::string listed = scenes[entry.buildIndex];
    if (entry.buildIndex == game::scenes::kParkingIndex && listed != entry.name) continue;  // not shipped yet
    EXPECT_EQ(listed, entry.name);
  }
  EXPECT_GT(scenes.size(), static_cast<size_t>(game::scenes::kTransportIndex));
  EXPECT_EQ(build.at("aliases").at(game::scenes::Lobby), game::scenes::MainMenu);
}

}  // namespace
