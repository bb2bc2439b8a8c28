// The controls manager, the camera settings and the one-shot sound player.
#include "core/canvas/transport_family.h"
#include "core/controls/bgm_manager.h"
#include "core/controls/camera_script.h"
#include "core/controls/ui_controls_manager.h"
#include "core/progress/global_scripts.h"
#include "platform/media/recording_audio_backend.h"
#include "platform/ui/animator.h"
#include "platform/vehicles/follow_camera.h"
#include "tests/core/transport/transport_fixture.h"

namespace {

using game::GlobalScripts;

class ControlsTest : public transport_test::TransportTest {
 protected:
  void Begin(int level, bool bike) {
    GlobalScripts::CurrLevelIndex = level;
    GlobalScripts::bikelevel = bike;
    BuildAndStart();
    controls->RCCcamrea->SetActive(false);
  }
};

TEST_F(ControlsTest, BikeModesUseTheCarControlsAndCameraOnTheCarDrivenLevels) {
  struct Case {
    int level;
    bool bike;
    bool carCamera, bikeCamera, carCanvas;  // after the scene start
    bool carControls;                        // which canvas on/off switch
  };
  const Case cases[] = {
      {0, false, true, false, true, true}, {2, false, true, false, true, true},
      {0, true, false, true, false, false}, {5, true, false, true, false, false},
      {2, true, true, true, true, true},   {19, true, true, true, true, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE("level " + std::to_string(k.level) + (k.bike ? " bike" : " car"));
    GlobalScripts::CurrLevelIndex = k.level;
    GlobalScripts::bikelevel = k.bike;
    logs.Clear();
    BuildAndStart();
    EXPECT_EQ(controls->RCCcamrea->activeSelf(), k.carCamera);
    EXPECT_EQ(controls->bikeCamera->activeSelf(), k.bikeCamera);
    EXPECT_EQ(controls->RCCcanvas->activeSelf(), k.carCanvas);
    controls->RCCcanvas->SetActive(false);
    controls->Rcccanvason();
    EXPECT_EQ(controls->RCCcanvas->activeSelf(), k.carControls);
    EXPECT_EQ(controls->bikeCanvas->activeSelf(), !k.carControls);
    controls->RCCcanvasoff();
    EXPECT_FALSE(controls->RCCcanvas->activeSelf());
    EXPECT_FALSE(controls->bikeCanvas->activeSelf());
    EXPECT_TRUE(logs.Contains(k.carControls ? "Rcc canvas off" : "bike canvas off"));
  }
}

TEST_F(ControlsTest, HidingTheControlsSetsTheFuelTo50InCarModesOnly) {
  struct Case {
    int level;
    bool bike;
    float fuel;
  };
  for (const Case k : {Case{0, false, 50}, Case{2, true, 20}, Case{3, true, 20}}) {
    SCOPED_TRACE("level " + std::to_string(k.level) + (k.bike ? " bike" : " car"));
    Begin(k.level, k.bike);
    auto* car = MakeCar(20);
    c->OnPauseTap();
    EXPECT_FLOAT_EQ(car->fuelTank, k.fuel);
    engine.Destroy(&car->gameObject());
    engine.time().timeScale = 1;
    engine.Step();
  }
  Begin(0, false);
  controls->RCCcanvasoff();  // no car in the scene
  EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(ControlsTest, EngineStartShowsTheControlsHidesItsButtonAndMovesTheCameraForAQuarterSecond) {
  Begin(0, false);
  controls->engineButton = Object("Engine");
  controls->RCCcanvas->SetActive(false);
  controls->MainCamera = Object("MainCamera");
  auto* move = controls->MainCamera->AddComponent<engine::Animator>();
  move->SetEnabled(false);
  controls->EngineStartt();
  EXPECT_TRUE(controls->RCCcanvas->activeSelf());
  EXPECT_FALSE(controls->engineButton->activeSelf());
  EXPECT_TRUE(move->enabled());
  engine.time().timeScale = 0;
  engine.RunFor(0.2);
  EXPECT_TRUE(move->enabled());
  engine.RunFor(0.1);
  EXPECT_FALSE(move->enabled());

  Begin(5, true);
  controls->engineButton = Object("Engine");
  controls->EngineStartt();
  EXPECT_FALSE(controls->engineButton->activeSelf());
  EXPECT_TRUE(controls->bikeCanvas->activeSelf());
  EXPECT_FALSE(controls->RCCcanvas->activeSelf());
}

TEST_F(ControlsTest, TheCanvasResumeShowsTheControlsOfTheVehicleBeingDriven) {
  struct Case {
    int level;
    bool bike;
    bool bikeControls;
  };
  // Level 2 is car-driven: bike transport drives it with the car controls.
  for (const Case k : {Case{2, true, false}, Case{5, true, true}, Case{2, false, false}}) {
    SCOPED_TRACE("level " + std::to_string(k.level) + (k.bike ? " bike" : " car"));
    Begin(k.level, k.bike);
    controls->RCCcanvas->SetActive(false);
    controls->bikeCanvas->SetActive(false);
    game::ShowTransportControls();
    EXPECT_EQ(controls->bikeCanvas->activeSelf(), k.bikeControls);
    EXPECT_EQ(controls->RCCcanvas->activeSelf(), !k.bikeControls);
  }
}

TEST_F(ControlsTest, TheSmallOperationsSwitchTheirObjects) {
  Begin(0, false);
  controls->engineButton = Hidden("Engine");
  controls->bike = Hidden("Bike");
  controls->randomReward = Hidden("Gift");
  controls->truckPlankuper->SetActive(true);
  controls->engineon();
  controls->bikelevel();
  controls->showgiftbox();
  controls->truckplankcloseuper();
  EXPECT_TRUE(controls->engineButton->activeSelf());
  EXPECT_TRUE(controls->bike->activeSelf());
  EXPECT_TRUE(controls->bikeCamera->activeSelf());
  EXPECT_TRUE(controls->randomReward->activeSelf());
  EXPECT_FALSE(controls->truckPlankuper->activeSelf());
  EXPECT_TRUE(logs.Contains("bikeeeeeee levellll cameeee"));
  controls->rcc = MakeCar(3);
  controls->FuelFillBtn();
  EXPECT_FLOAT_EQ(controls->rcc->fuelTank, 62);
  controls->LeveltwiendPosition();
  EXPECT_TRUE(logs.Contains("LeveltwiendPosition: no portal check"));
}

TEST_F(ControlsTest, CameraSettingsReachTheFollowCameraAndAZeroMinimumFieldOfViewIsLeftAlone) {
  struct Case {
    float minimumFov;
    float expected;
  };
  for (const Case k : {Case{0, 55}, Case{-3, 55}, Case{48, 48}}) {
    SCOPED_TRACE(k.minimumFov);
    engine::GameObject* o = Object("Camera");
    auto* follow = o->AddComponent<engine::FollowCamera>();
    follow->minimumFov = 55;
    auto* settings = o->AddComponent<game::CameraScript>();
    settings->TPSDistance = 9;
    settings->TPSHeight = 3.5f;
    settings->TPSPitchAngle = 12;
    settings->TPSAutofocus = true;
    settings->TPSMinimumFOV = k.minimumFov;
    engine.Step();
    EXPECT_FLOAT_EQ(follow->distance, 9);
    EXPECT_FLOAT_EQ(follow->height, 3.5f);
    EXPECT_FLOAT_EQ(follow->pitchAngle, 12);
    EXPECT_TRUE(follow->autoFocus);
    EXPECT_FLOAT_EQ(follow->minimumFov, k.expected);
    engine.Destroy(o);
    engine.Step();
  }
}

TEST_F(ControlsTest, TheOneShotPlayerPlaysItsClipsByName) {
  auto* source = Object("Sounds")->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  auto* player = source->gameObject().AddComponent<game::BGM_Manager>();
  player->oneshots = source;
  player->btnsound = engine::Audio::Of(engine).Clip("click");
  player->hooksound = engine::Audio::Of(engine).Clip("hook");
  auto* recorder = engine::Audio::Of(engine).recorder();
  ASSERT_NE(recorder, nullptr);
  game::BGM_Manager::Play(&game::BGM_Manager::btnsound);
  EXPECT_EQ(source->clip, player->btnsound) << "playoneshot makes it the source's clip";
  engine.CallOperation(*player, "playhooksound", std::string("hooksound"));
  EXPECT_EQ(source->clip, player->btnsound) << "playhooksound leaves the clip";
  engine.CallOperation(*player, "playoneshot", std::string("nosuchclip"));
  engine.Step();
  ASSERT_EQ(recorder->played.size(), 2u);
  EXPECT_EQ(recorder->played[0].clip, "click");
  EXPECT_EQ(recorder->played[1].clip, "hook");
  EXPECT_TRUE(recorder->played[0].oneShot);
  EXPECT_EQ(logs.Errors(), std::vector<std::string>{"BGM_Manager: no clip field 'nosuchclip'"});
}

}  // namespace
