#include "core/transport/game_controller.h"

#include <string>

#include "ads/behaviours/adscaller.h"
#include "ads/behaviours/main_ads_manager_controller.h"
#include "ads/config/ad_ids.h"
#include "core/controls/ui_controls_manager.h"
#include "core/progress/global_scripts.h"
#include "core/progress/modes.h"
#include "core/progress/prefs.h"
#include "core/progress/saved_keys.h"
#include "core/progress/scene_names.h"
#include "core/score/score_manager.h"
#include "core/support/loading_bar.h"
#include "core/support/scene_objects.h"
#include "core/transport/time_controller.h"
#include "core/transport/transport_rules.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/sdk/analytics.h"
#include "platform/store/key_value_store.h"

namespace game {

// ---------------------------------------------------------------------------
// Creation and scene start

void GameController::Awake() {
  if (auto* device = engine().Service<engine::Device>()) device->SetNeverSleep(true);
  instance = this;
  CountDeadAI = 0;
  const auto& prefs = Prefs(engine());
  Log("Globel Num:" + std::to_string(GlobalScripts::CurrLevelIndex));
  Log("CurrentLevel Num:" + std::to_string(prefs.GetInt(keys::CurrentLevel)));
  if (DEVELOPERMODE) GlobalScripts::CurrLevelIndex = ClampTransportLevel(DEVELOPER_LEVEL_NUMBER);
}

void GameController::Start() {
  SendLevelStartEvent();
  const auto& prefs = Prefs(engine());
  n = 0;
  ShowEarning();
  Log("earningggggggg" + std::to_string(prefs.GetInt(keys::earing)));
  Log("CurrentLevel Num:" + std::to_string(prefs.GetInt(keys::CurrentLevel)));
  EnableLevelTimer(false);
  SetUpLevel(GlobalScripts::CurrLevelIndex);
  isGameOver = false;
  rateUsFlag = false;
  State = GameStates::None;
  time().timeScale = 1;
}

void GameController::OnDestroy() { MainAdsManagerController::videocomplete.Remove(this, &GameController::refill); }

void GameController::SendLevelStartEvent() {
  const ModeInfo* mode = FindMode(Prefs(engine()).GetString(keys::Mode));
  if (!mode) return;
  if (AdIDs::Check_Firebase)
    if (auto* analytics = engine().Service<engine::Analytics>())
      analytics->LogEvent(mode->playEvent + std::to_string(FamilyLevelIndex(*mode)));
  if (!mode->Parking) Log("Bikeeeeee transporrrrt modeeeee0");
}

void GameController::SetUpLevel(int level) {
  const LevelSetup setup = LevelSetupFor(level);
  if (setup.hideDefaultTruck) SetActive(DEFAULTTRUCK, false);
  if (setup.sky != SkyChoice::Untouched) {
    const size_t sky = setup.sky == SkyChoice::Default ? 0 : 1;
    if (sky < Skyboxs.size())
      engine::SetSky(engine(), Skyboxs[sky]);
    else
      LogError("GameController: no sky " + std::to_string(sky) + " in Skyboxs");
  }
  if (setup.enableTimer) EnableLevelTimer(true);
  if (setup.moveTruck1) MoveTo(truck1, level8firstpartkinposition);
  if (setup.placeDummyTruck) {
    SetActive(DummyTruckLvl13, true);
    MoveTo(DummyTruckLvl13, DummyTruckPos13);
  }
  if (setup.showWaterPlane) SetActive(WATERPLANE, true);
  if (setup.hideShip) SetActive(ship, false);
}

void GameController::EnableLevelTimer(bool enabled) {
  if (!GameCanvas) return;
  if (auto* timer = GameCanvas->GetComponent<TimeController>()) timer->SetEnabled(enabled);
}

void GameController::StopLevelTimer() { EnableLevelTimer(false); }

void GameController::ShowEarning() { SetText(earning, std::to_string(Prefs(engine()).GetInt(keys::PlayerScore))); }

void GameController::PlayButtonSound() {
  auto* source = GetComponent<engine::AudioSource>();
  if (source && buttonSound) source->PlayOneShot(buttonSound);
}

// ---------------------------------------------------------------------------
// Failure and time-up

void GameController::OnFail() {
  if (!diaCalled) {
    diaCalled = true;
    isGameOver = true;
    if (auto* source = GetComponent<engine::AudioSource>(); source && lvlFail) source->PlayOneShot(lvlFail);
    GamePlayUI(0);
    SetActive(failedPanel, true);
    SetActive(ENGUINEBUTTON, false);
  }
  State = GameStates::Paused;
}

void GameController::AfterOnFail(float delay) { Invoke("OnFail", delay); }

void GameController::Dia_TimesUp() {
  Prefs(engine()).SetInt(keys::InventoryStoredToLoad, 0);
  StopAllCoroutines();
  loadingRunning_ = false;
  time().timeScale = 0;
  GamePlayUI(0);
  SetActive(failedPanel, true);
}

void GameController::GamePlayUI(int /*Active*/) {
  SetActive(RCCcanvas, false);
  if (UIControlsManager::instance) UIControlsManager::instance->RCCcanvasoff();
}

// ---------------------------------------------------------------------------
// Win, success dialog and rate prompt

void GameController::newsuccess() {
  if (levelWon_) {
    Log("newsuccess: the level is already won");
    return;
  }
  levelWon_ = true;
  isGameOver = true;
  StopLevelTimer();
  auto& prefs = Prefs(engine());
  const int level = GlobalScripts::CurrLevelIndex;
  if (WinShowsRatePrompt(level, prefs.GetInt(keys::rateUs))) {
    SetActive(RateUsPanel, true);
    prefs.SetInt(keys::rateUs, 1);
  }
  if (UIControlsManager::instance) SetActive(UIControlsManager::instance->Completedpanel, true);
  ScoreManager* keeper = ScoreManager::Instance(engine());
  keeper->IncreaseUitext();
  keeper->IncreaseScore();
  const char* key = GlobalScripts::bikelevel ? keys::CurrLevelIndexBike : keys::CurrLevelIndex;
  const ProgressStep step = WinUnlock(level, prefs.GetInt(key, 0));
  if (step.store) prefs.SetInt(key, step.value);
  if (!step.log.empty()) Log(step.log);
}

void GameController::OnSuccess() {
  StartCoroutine(AdBreak());
  State = GameStates::Paused;
  auto& prefs = Prefs(engine());
  prefs.SetInt(keys::Success, SaturatingAdd(prefs.GetInt(keys::Success, 1), 1));
  Dia_Success();
}

engine::Routine GameController::AdBreak() {
  SetActive(interstitial, true);
  co_await engine::WaitForSecondsRealtime{kAdBreakSeconds};
  SetActive(interstitial, false);
}

void GameController::Dia_Success() {
  isGameOver = true;
  StopLevelTimer();
  GamePlayUI(0);
  SetActive(successPanel, true);
  if (!successProgressDone_) {
    successProgressDone_ = true;
    auto& prefs = Prefs(engine());
    const ProgressStep step = SuccessDialogUnlock(prefs.GetInt(keys::CurrLevelIndex));
    if (step.store) prefs.SetInt(keys::CurrLevelIndex, step.value);
    if (!step.log.empty()) Log(step.log);
  }
  if (rateUsFlag) rateUsFlag = false;
}

void GameController::OnSuccessAfter() {
  OnSuccessAfterChosen(kSuccessDelay);
  SetActive(ENGUINEBUTTON, false);
}

void GameController::OnSuccessAfter(int NoNext) {
  if (NoNext != 0) GlobalScripts::CurrLevelIndex = std::max(GlobalScripts::CurrLevelIndex - 1, 0);
  OnSuccessAfterChosen(kSuccessDelayNoNext);
}

void GameController::OnSuccessAfterChosen(float delay) {
  const auto& prefs = Prefs(engine());
  const SuccessChoice choice =
      ChooseSuccessStep(GlobalScripts::CurrLevelIndex, prefs.GetInt(keys::RateSeen, 0), prefs.GetInt(keys::Rated, 0));
  if (choice.logRateShow) Log("rateShow");
  Invoke(choice.step == SuccessStep::OnSuccessRate ? "OnSuccessRate" : "OnSuccess", delay);
}

void GameController::OnSuccessRate() { SetActive(RateUsPanel, true); }

void GameController::OnRatedUS() {
  PlayButtonSound();
  rateUsFlag = true;
  SetActive(Rateuspanel, false);
  SetActive(RateUsPanel, false);
  Prefs(engine()).SetInt(keys::Rated, 1);
  RateUs();
  OnSuccess();
}

void GameController::OnLater() {
  SetActive(RateUsPanel, false);
  OnSuccess();
  auto& prefs = Prefs(engine());
  prefs.SetInt(keys::RateSeen, SaturatingAdd(prefs.GetInt(keys::RateSeen, 0), 1));
}

void GameController::Openrateuspanel() {
  auto& prefs = Prefs(engine());
  if (prefs.GetInt(keys::RATEUS) == 0) {
    prefs.SetInt(keys::RATEUS, 1);
    SetActive(Rateuspanel, true);
  }
  OnSuccess();
}

void GameController::RateUs() {
  if (Adscaller::instance)
    Adscaller::instance->rateus_Link();
  else
    Log("RateUs: no ad driver to open the store page");
}

// ---------------------------------------------------------------------------
// Pause and the actions that leave or resume the level

void GameController::OnPauseTap() {
  if (levelOver()) {
    Log("GameController: the level is over; pause is ignored");
    return;
  }
  SetActive(pausedPanel, true);
  if (UIControlsManager::instance) UIControlsManager::instance->RCCcanvasoff();
  SetActive(ENGUINEBUTTON, false);
  State = GameStates::Paused;
  time().timeScale = 0;
  if (UIControlsManager::instance) UIControlsManager::instance->RCCcanvasoff();
}

void GameController::OnResumeTap() {
  if (levelOver()) {
    Log("GameController: the level is over; resume is ignored");
    return;
  }
  BeginLeave(LeaveAction::Resume);
}

void GameController::OnRestartTap() {
  if (loadingRunning_) return;
  PlayButtonSound();
  SetActive(UperBArrier, false);
  SetActive(hand, false);
  SetActive(Lowerbarrier, false);
  Log("restart");
  BeginLeave(LeaveAction::Restart);
}

void GameController::OnMainTap() {
  if (loadingRunning_) return;
  PlayButtonSound();
  BeginLeave(LeaveAction::MainMenu);
}

void GameController::OnNextTap() {
  if (loadingRunning_) return;
  PlayButtonSound();
  GlobalScripts::CurrLevelIndex = NextLevelIndex(GlobalScripts::CurrLevelIndex, engine().random());
  BeginLeave(LeaveAction::NextLevel);
}

bool GameController::ClaimLeave() {
  if (loadingRunning_) {
    Log("GameController: a loading bar is running; the tap is ignored");
    return false;
  }
  loadingRunning_ = true;
  return true;
}

bool GameController::BeginLeave(LeaveAction action) {
  if (!ClaimLeave()) return false;
  const LoadingBarView view{loadingGameplay, LoadingP_Native, interstitial, loading_Text, PanelBar(loadingGameplay)};
  StartCoroutine(RunLoadingBar(view, kLoadingSteps, {}, [this, action] { LastStep(action); }));
  return true;
}

void GameController::LastStep(LeaveAction action) {
  time().timeScale = 1;
  const std::string activeScene = engine().activeScene() ? engine().activeScene()->name() : scenes::Haulstead;
  switch (action) {
    case LeaveAction::Resume:
      SetActive(loadingGameplay, false);
      SetActive(pausedPanel, false);
      // The controls of the vehicle in use (the bike's in bike levels).
      if (UIControlsManager::instance)
        UIControlsManager::instance->Rcccanvason();
      else
        SetActive(RCCcanvas, true);
      State = GameStates::None;
      loadingRunning_ = false;
      break;
    case LeaveAction::Restart:
      engine().LoadSceneAsync(activeScene);
      break;
    case LeaveAction::MainMenu:
      engine().LoadScene(std::string(scenes::MainMenu));
      break;
    case LeaveAction::NextLevel:
      SetActive(loadingGameplay, false);
      engine().LoadScene(activeScene);
      break;
  }
}

// ---------------------------------------------------------------------------
// Small operations

void GameController::StartLevel() { time().timeScale = 1; }

void GameController::StartGame() { StartGamePlay(); }

void GameController::StartGamePlay() {
  Log("start the game play after play button");
  time().timeScale = 1;
  State = GameStates::None;
}

void GameController::DeadInfoClear() {
  CountDeadAI = 0;
  SetText(CountDeadCiviliansTxt, "0/0");
}

void GameController::ForUI_OnDeadAI() { SetText(CountDeadAITxt, std::to_string(CountDeadAI)); }

}  // namespace game
