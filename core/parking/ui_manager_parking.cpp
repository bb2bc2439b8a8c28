#include "core/parking/ui_manager_parking.h"

#include "ads/behaviours/adscaller.h"
#include "core/parking/levels_manager.h"
#include "core/parking/one_shot.h"
#include "core/parking/parking_rules.h"
#include "core/progress/global_scripts.h"
#include "core/progress/prefs.h"
#include "core/progress/saved_keys.h"
#include "core/progress/scene_names.h"
#include "core/score/score_manager.h"
#include "core/support/loading_bar.h"
#include "core/support/scene_objects.h"
#include "platform/engine/engine.h"
#include "platform/store/key_value_store.h"

namespace game {

void UI_managerParking::Bind(engine::ClassBuilder<UI_managerParking>& c) {
  c.field("levels", &UI_managerParking::levels, "the parking level index when the scene started");
  c.field("RccCanvas", &UI_managerParking::RccCanvas, "car driving controls");
  c.field("BikeCanvas", &UI_managerParking::BikeCanvas, "bike driving controls");
  c.field("RccCamera", &UI_managerParking::RccCamera, "car camera");
  c.field("bikeCamera", &UI_managerParking::bikeCamera, "bike camera");
  c.field("Enginebtn", &UI_managerParking::Enginebtn, "engine-start button");
  c.field("ControllerPanel", &UI_managerParking::ControllerPanel, "controls panel of the first level");
  c.field("pausedPanel", &UI_managerParking::pausedPanel, "pause panel");
  c.field("CompletedPanel", &UI_managerParking::CompletedPanel, "level-complete panel");
  c.field("randomReward", &UI_managerParking::randomReward, "the random gift box");
  c.field("bikeaudio", &UI_managerParking::bikeaudio, "the bike's engine sound");
  c.field("loadingGameplay", &UI_managerParking::loadingGameplay, "loading panel");
  c.field("LoadingP_Native", &UI_managerParking::LoadingP_Native, "native-ad placeholder of the loading panel");
  c.field("interstitial", &UI_managerParking::interstitial, "ad-break overlay");
  c.field("loading_Text", &UI_managerParking::loading_Text, "loading percentage");
  c.field("Gamesound", &UI_managerParking::Gamesound, "level music");
  c.field("fillingimage", &UI_managerParking::fillingimage, "completion cut-scene image");
  c.field("EmojiClonePosition", &UI_managerParking::EmojiClonePosition, "pop-up place (car)");
  c.field("emojicloneposition2", &UI_managerParking::emojicloneposition2, "pop-up place (bike)");
  c.field("checkpoints", &UI_managerParking::checkpoints, "pop-up templates");
  c.field("bike", &UI_managerParking::bike, "the bike of the bike parking mode");
  c.field("gasbutton", &UI_managerParking::gasbutton, "gas button of the controls");
  c.field("clockText", &UI_managerParking::clockText, "the level's clock");
  c.field("failedPanel", &UI_managerParking::failedPanel, "shown when the clock runs out");
  c.field("failedTitle", &UI_managerParking::failedTitle, "the failed panel's title, which names the reason");
  c.op("OnTimeUp", &UI_managerParking::OnTimeUp, "the clock ran out: the level is failed");
  c.op("OnVehicleHit", &UI_managerParking::OnVehicleHit, "the vehicle hit something: the level is failed");
  c.op("OnPauseTap", &UI_managerParking::OnPauseTap, "pauses the level");
  c.op("onresume", &UI_managerParking::onresume, "resumes the level");
  c.op("OnNextTap", &UI_managerParking::OnNextTap, "next level, through the loading bar");
  c.op("OnRestartTap", &UI_managerParking::OnRestartTap, "restarts the level, through the loading bar");
  c.op("OnMainTap", &UI_managerParking::OnMainTap, "back to the main menu, through the loading bar");
  c.op("newsuccess", &UI_managerParking::newsuccess, "the level is won: pays and unlocks once");
  c.op("cameraon", &UI_managerParking::cameraon, "shows the vehicle kind's camera");
  c.op("cameraoff", &UI_managerParking::cameraoff, "hides the vehicle kind's camera");
  c.op("canvason", &UI_managerParking::canvason, "shows the vehicle kind's driving controls");
  c.op("canvasoff", &UI_managerParking::canvasoff, "hides the vehicle kind's driving controls");
  c.op("playbikesound", &UI_managerParking::playbikesound, "plays the bike's engine sound (bike modes)");
  c.op("stopbikesound", &UI_managerParking::stopbikesound, "stops the bike's engine sound");
  c.op("enginesound", &UI_managerParking::enginesound, "plays the engine-start one-shot");
  c.op("showgiftbox", &UI_managerParking::showgiftbox, "shows the gift box");
  c.op("StartDriving", &UI_managerParking::StartDriving, "starts the engine: controls on, start buttons off");
}

void UI_managerParking::Awake() { instance = this; }

void UI_managerParking::Start() {
  // A level starts in play. The driving controls are laid out active, so
  // their buttons exist for the vehicle from the first frame, and are hidden
  // here until the engine is started.
  time().timeScale = 1;
  SetActive(RccCanvas, false);
  SetActive(BikeCanvas, false);
  cameraon();
  levels = GlobalScripts::ParkingLevelIndex;
  SetActive(Enginebtn, levels != 0);
  SetActive(ControllerPanel, levels == 0);
}

void UI_managerParking::cameraon() { SetActive(GlobalScripts::bikelevel ? bikeCamera : RccCamera, true); }
void UI_managerParking::cameraoff() { SetActive(GlobalScripts::bikelevel ? bikeCamera : RccCamera, false); }
void UI_managerParking::canvason() { SetActive(GlobalScripts::bikelevel ? BikeCanvas : RccCanvas, true); }
void UI_managerParking::canvasoff() { SetActive(GlobalScripts::bikelevel ? BikeCanvas : RccCanvas, false); }

void UI_managerParking::playbikesound() {
  if (GlobalScripts::bikelevel && bikeaudio) bikeaudio->Play();
}

void UI_managerParking::stopbikesound() {
  if (bikeaudio) bikeaudio->Stop();
}

void UI_managerParking::enginesound() {
  PlayOneShot(OneShot::Engine);
}

void UI_managerParking::showgiftbox() { SetActive(randomReward, true); }

void UI_managerParking::StartDriving() {
  engineStarted_ = true;
  SetActive(Enginebtn, false);
  SetActive(ControllerPanel, false);
  canvason();
  playbikesound();
  enginesound();
}

void UI_managerParking::OnTimeUp() {
  if (levelOver()) return;
  timeUp_ = true;
  Log("parking: time is up");
  ShowFailed("TIME IS UP");
}

void UI_managerParking::OnVehicleHit(std::string reason) {
  if (levelOver()) return;
  hit_ = true;
  Log("parking: " + reason);
  ShowFailed(reason.c_str());
}

void UI_managerParking::ShowFailed(const char* reason) {
  if (failedTitle) failedTitle->text = reason;
  SetActive(failedPanel, true);
  canvasoff();
  stopbikesound();
  SetActive(Enginebtn, false);
  time().timeScale = 0;
}

void UI_managerParking::OnPauseTap() {
  if (levelOver()) return;
  SetActive(pausedPanel, true);
  canvasoff();
  SetActive(Enginebtn, false);
  time().timeScale = 0;
}

void UI_managerParking::onresume() {
  if (levelOver()) return;
  SetActive(pausedPanel, false);
  ShowEngineButton();
  time().timeScale = 1;
}

void UI_managerParking::ShowEngineButton() {
  if (!levelOver()) SetActive(Enginebtn, true);
}

void UI_managerParking::newsuccess() {
  if (won_) {
    Log("newsuccess: this level has already been won");
    return;
  }
  won_ = true;
  SetActive(ControllerPanel, false);  // the start prompts of a level driven without them
  SetActive(Enginebtn, false);
  SetActive(CompletedPanel, true);
  ScoreManager* keeper = ScoreManager::Instance(engine());
  keeper->IncreaseUitext();
  keeper->AddCoins(ScoreManager::kWinPayout);

  engine::KeyValueStore& prefs = Prefs(engine());
  const char* key = GlobalScripts::bikelevel ? keys::ParkingLevelIndexBike : keys::ParkingLevelIndex;
  const ParkingUnlock unlock =
      ParkingWinRule(GlobalScripts::ParkingLevelIndex, prefs.GetInt(key), Levels_Manager::LevelCount());
  if (unlock.store) prefs.SetInt(key, unlock.value);
  if (!unlock.log.empty()) Log(unlock.log);
}

void UI_managerParking::Leave(std::function<void()> lastStep) {
  leaving_ = true;
  LoadingBarView view{loadingGameplay, LoadingP_Native, interstitial, loading_Text, PanelBar(loadingGameplay)};
  auto placement = [] {
    if (Adscaller::instance) Adscaller::instance->on_fail_sucess_commercial_AD();
  };
  StartCoroutine(RunLoadingBar(view, LoadingBarSteps{}, placement, std::move(lastStep)));
}

void UI_managerParking::OnNextTap() {
  if (leaving_) return;
  enginesound();
  GlobalScripts::ParkingLevelIndex =
      NextParkingIndex(GlobalScripts::ParkingLevelIndex, Levels_Manager::LevelCount(), engine().random());
  Leave([this] {
    time().timeScale = 1;
    SetActive(loadingGameplay, false);
    engine().LoadScene(engine().activeScene()->name());
  });
}

void UI_managerParking::OnRestartTap() {
  if (leaving_) return;
  Log("restart");
  Leave([this] {
    time().timeScale = 1;
    engine().LoadSceneAsync(engine().activeScene()->name());
  });
}

void UI_managerParking::OnMainTap() {
  if (leaving_) return;
  Leave([this] {
    time().timeScale = 1;
    engine().LoadScene(scenes::MainMenu);
  });
}

}  // namespace game
