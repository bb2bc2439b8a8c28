// What the player hears, read from the mix: every scene of the game has its
// music; each vehicle hums on its own, exactly one hum at a time, and its
// pitch rises with the speed; a level played through never falls silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "core/progress/global_scripts.h"
#include "core/progress/modes.h"
#include "platform/media/audio.h"
#include "platform/media/audio_source.h"
#include "platform/store/key_value_store.h"
#include "platform/vehicles/bike_controller.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/engine_sound.h"
#include "platform/vehicles/wheeled_vehicle.h"
#include "tests/support/engine_fixture.h"

namespace {

struct Hum {
  std::string vehicle;  // name of the object the hum plays on
  std::string clip;
};

bool IsEngineLoop(const std::string& clip) {
  return clip == "engine_loop" || clip == "truck_loop" || clip == "bike_loop";
}

class GameSoundsTest : public ::testing::Test {
 protected:
  ~GameSoundsTest() override { game::GlobalScripts::ResetToDefaults(); }

  // A fresh game with `scene` loaded for `level` of `mode` (null: no mode).
  engine::Engine& Load(const char* scene, const char* mode = nullptr, int level = 0) {
    game.engine.reset();
    game::GlobalScripts::ResetToDefaults();
    game::app::GameConfig config;
    config.assetsPath = GAME_SOURCE_DIR "/assets";
    config.dataDir = dir.path() / (std::string(scene) + (mode ? mode : "") + std::to_string(level));
    config.logToStdout = false;
    game = game::app::CreateGame(config);
    engine::Engine& e = *game.engine;
    if (mode) {
      const game::ModeInfo* info = game::FindMode(mode);
      e.Service<engine::KeyValueStore>()->SetString("Mode", info->mode);
      game::ApplyModeFlags(*info);
      game::GlobalScripts::CurrLevelIndex = game::GlobalScripts::ParkingLevelIndex = level;
    }
    EXPECT_EQ(e.LoadSceneNow(scene), "");
    return e;
  }
  static std::vector<engine::VoiceState> Heard(engine::Engine& e) {
    std::vector<engine::VoiceState> voices = engine::Audio::Of(e).backend().Voices();
    std::erase_if(voices, [](const engine::VoiceState& v) { return v.heard <= 0; });
    return voices;
  }
  // The car or bike being driven.
  static const engine::WheeledVehicle* Driven() {
    if (const auto* bike = engine::BikeController::Current()) return bike;
    return engine::CarController::Current();
  }
  testing_support::TempDir dir;
  game::app::Game game;
};

TEST_F(GameSoundsTest, EverySceneOfTheGamePlaysItsMusic) {
  struct Case {
    const char* scene;
    const char* mode;
    const char* music;
  } const cases[] = {
      {"Startup", nullptr, "menu_music"},    {"MainMenu", nullptr, "menu_music"},
      {"Haulstead", "CarT_Mode_", "music"},  {"Haulstead", "BikeT_Mode_", "music"},
      {"Parking", "CarP_Mode_", "music"},    {"Parking", "BikeP_Mode_", "music"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + (c.mode ? c.mode : ""));
    engine::Engine& e = Load(c.scene, c.mode);
    e.RunFor(3);
    const std::vector<engine::VoiceState> heard = Heard(e);
    const auto music = std::find_if(heard.begin(), heard.end(), [](const auto& v) { return v.bus == engine::AudioBus::Music; });
    ASSERT_NE(music, heard.end());
    EXPECT_EQ(music->clip, c.music);
    EXPECT_TRUE(music->loop);
  }
}

TEST_F(GameSoundsTest, EachVehicleHumsItsOwnLoopAndOnlyOneHumPlays) {
  struct Case {
    const char* mode;
    int level;
    const char* clip;
  } const cases[] = {
      {"BikeT_Mode_", 0, "bike_loop"},    // the bike
      {"CarT_Mode_", 0, "engine_loop"},   // the car
      {"BikeT_Mode_", 6, "truck_loop"},   // a truck level of bike transport
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " level " + std::to_string(c.level));
    engine::Engine& e = Load("Haulstead", c.mode, c.level);
    e.RunGameTime(12);
    std::vector<Hum> playing;
    for (const engine::EngineSound* hum : e.FindObjectsOfType<engine::EngineSound>()) {
      const engine::AudioSource* s = hum->source ? hum->source.get() : hum->GetComponent<engine::AudioSource>();
      if (!s || !s->isPlaying()) continue;
      EXPECT_NE(hum->GetComponent<engine::WheeledVehicle>(), nullptr)
          << hum->gameObject().name() << ": a hum that is not on a vehicle";
      playing.push_back({hum->gameObject().name(), s->clip ? s->clip->name : ""});
    }
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].clip, c.clip) << playing[0].vehicle;
  }
}

// Each vehicle driven by its level's route: the engine is silent until the
// player starts it, then the one hum heard idles low at rest and climbs
// with the road speed.
TEST_F(GameSoundsTest, EveryVehiclesEngineRisesInPitchWithItsSpeed) {
  struct Case {
    const char* scene;
    const char* mode;
    int level;
    const char* clip;
  } const cases[] = {
      {"Haulstead", "CarT_Mode_", 0, "engine_loop"}, {"Haulstead", "CarT_Mode_", 6, "truck_loop"},
      {"Haulstead", "BikeT_Mode_", 0, "bike_loop"},  {"Parking", "CarP_Mode_", 0, "engine_loop"},
      {"Parking", "BikeP_Mode_", 0, "bike_loop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " level " + std::to_string(c.level));
    engine::Engine& e = Load(c.scene, c.mode, c.level);
    float restPitch = 0, fastPitch = 0, fastSpeed = 0;
    for (int frame = 0; frame < 60 * 40 && fastSpeed < 20; ++frame) {
      e.Step();
      const engine::WheeledVehicle* v = Driven();
      const std::vector<engine::VoiceState> heard = Heard(e);
      const int hums = static_cast<int>(std::count_if(heard.begin(), heard.end(), [](const auto& s) { return IsEngineLoop(s.clip); }));
      ASSERT_LE(hums, 1) << "at " << e.time().time << " s";
      const auto hum = std::find_if(heard.begin(), heard.end(), [](const auto& s) { return IsEngineLoop(s.clip); });
      if (!v || hum == heard.end()) continue;
      EXPECT_EQ(hum->clip, c.clip);
      if (v->speed < 1 && restPitch == 0) restPitch = hum->pitch;
      if (v->speed > 8 && v->speed > fastSpeed) {
        fastSpeed = v->speed;
        fastPitch = hum->pitch;
      }
    }
    ASSERT_GT(restPitch, 0) << "the engine idles at rest once started";
    ASSERT_GT(fastSpeed, 8) << "the route drives off";
    EXPECT_GT(fastPitch, restPitch + 0.15f) << "at " << fastSpeed << " km/h";
  }
}

// Transport level 0 from the engine start to the level's win, through the
// portal's cut-scene: some sound is heard on every stretch of a second.
TEST_F(GameSoundsTest, ALevelPlayedThroughNeverFallsSilent) {
  engine::Engine& e = Load("Haulstead", "CarT_Mode_", 0);
  double silentSince = -1, longestSilence = 0;
  bool started = false;
  for (int frame = 0; frame < 60 * 120; ++frame) {
    e.Step();
    const engine::GameObject* won = e.FindByPath("Panels/CompletedPanel");
    if (won && won->activeInHierarchy()) break;
    started = started || !e.FindByPath("GameCanvas/EngineStart")->activeInHierarchy();
    if (!started) continue;
    const double now = e.time().realtimeSinceStartup;
    if (!Heard(e).empty()) {
      silentSince = -1;
    } else if (silentSince < 0) {
      silentSince = now;
    } else {
      longestSilence = std::max(longestSilence, now - silentSince);
    }
  }
  EXPECT_TRUE(started);
  EXPECT_LT(longestSilence, 1.0);
}

}  // namespace
