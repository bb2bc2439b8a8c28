// Engine sounds in the transport scene, played headless by the level routes:
// each vehicle hums on its own, so once the engine runs exactly one hum
// plays, the vehicle's own: the bike's bike loop on a bike level, the
// engine loop of the car or the truck on the others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_setup.h"
#include "core/progress/global_scripts.h"
#include "core/progress/modes.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/store/key_value_store.h"
#include "platform/vehicles/engine_sound.h"
#include "platform/vehicles/wheeled_vehicle.h"
#include "tests/support/engine_fixture.h"

namespace {

struct Hum {
  std::string vehicle;  // name of the object the hum plays on
  std::string clip;
};

class EngineSoundsTest : public ::testing::Test {
 protected:
  ~EngineSoundsTest() override { game::GlobalScripts::ResetToDefaults(); }

  // The hums playing `seconds` of game time into `level` of `mode`.
  std::vector<Hum> PlayingAfter(const char* mode, int level, double seconds) {
    game::app::GameConfig config;
    config.assetsPath = GAME_SOURCE_DIR "/assets";
    config.dataDir = dir.path() / (std::string(mode) + std::to_string(level));
    config.logToStdout = false;
    game = game::app::CreateGame(config);
    engine::Engine& e = *game.engine;
    const game::ModeInfo* info = game::FindMode(mode);
    e.Service<engine::KeyValueStore>()->SetString("Mode", info->mode);
    game::ApplyModeFlags(*info);
    game::GlobalScripts::CurrLevelIndex = level;
    EXPECT_EQ(e.LoadSceneNow("Haulstead"), "");
    const double until = e.time().time + seconds;
    while (e.time().time < until) e.Step();
    std::vector<Hum> playing;
    for (const engine::EngineSound* hum : e.FindObjectsOfType<engine::EngineSound>()) {
      const engine::AudioSource* s = hum->source ? hum->source.get() : hum->GetComponent<engine::AudioSource>();
      if (!s || !s->isPlaying()) continue;
      EXPECT_NE(hum->GetComponent<engine::WheeledVehicle>(), nullptr)
          << hum->gameObject().name() << ": a hum that is not on a vehicle";
      playing.push_back({hum->gameObject().name(), s->clip ? s->clip->name : ""});
    }
    return playing;
  }
  testing_support::TempDir dir;
  game::app::Game game;
};

TEST_F(EngineSoundsTest, EachVehicleHumsItsOwnLoopAndOnlyOneHumPlays) {
  struct Case {
    const char* mode;
    int level;
    const char* clip;
  } const cases[] = {
      {"BikeT_Mode_", 0, "bike_loop"},    // the bike
      {"CarT_Mode_", 0, "engine_loop"},   // the car
      {"BikeT_Mode_", 6, "engine_loop"},  // a truck level of bike transport
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " level " + std::to_string(c.level));
    const std::vector<Hum> playing = PlayingAfter(c.mode, c.level, 12);
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].clip, c.clip) << playing[0].vehicle;
    game.engine.reset();
    game::GlobalScripts::ResetToDefaults();
  }
}

}  // namespace
