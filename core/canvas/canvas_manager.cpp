#include "core/canvas/canvas_manager.h"

#include <string>

#include "ads/behaviours/adscaller.h"
#include "ads/behaviours/main_ads_manager_controller.h"
#include "core/canvas/transport_family.h"
#include "core/canvas/video_request.h"
#include "core/parking/levels_manager.h"
#include "core/parking/one_shot.h"
#include "core/parking/parking_rules.h"
#include "core/parking/ui_manager_parking.h"
#include "core/progress/global_scripts.h"
#include "core/progress/saved_keys.h"
#include "core/progress/scene_names.h"
#include "core/score/score_manager.h"
#include "core/support/loading_bar.h"
#include "core/support/scene_objects.h"
#include "core/transport/transport_rules.h"
#include "platform/engine/engine.h"

namespace game {

namespace {

void SetText(const engine::Ref<engine::Text>& text, int value) {
  if (text) text->text = std::to_string(value);
}

}  // namespace

void CanvasManager::Bind(engine::ClassBuilder<CanvasManager>& c) {
  c.field("pausedPanel", &CanvasManager::pausedPanel, "pause panel");
  c.field("loadingGameplay", &CanvasManager::loadingGameplay, "loading panel");
  c.field("LoadingP_Native", &CanvasManager::LoadingP_Native, "native-ad placeholder of the loading panel");
  c.field("interstitial", &CanvasManager::interstitial, "ad-break overlay");
  c.field("loading_Text", &CanvasManager::loading_Text, "loading percentage");
  c.field("loadingFill", &CanvasManager::loadingFill, "loading bar, 0..99");
  c.field("coins", &CanvasManager::coins, "base figure of the coin offer");
  c.field("score", &CanvasManager::score, "the offer figure now");
  c.field("rewardtxt", &CanvasManager::rewardtxt, "shows coins");
  c.field("rewardVideotext", &CanvasManager::rewardVideotext, "shows the offer figure");
  c.field("coinsText", &CanvasManager::coinsText, "the figure collected");
  c.field("Rewardpanel", &CanvasManager::Rewardpanel, "the offer panel");
  c.field("complete_panelButtons", &CanvasManager::complete_panelButtons, "the completion panel's buttons");
  c.field("coinanimations", &CanvasManager::coinanimations, "coin animation");
  c.field("NoAdPanel", &CanvasManager::NoAdPanel, "no-video notice");
  c.field("indexreward", &CanvasManager::indexreward, "what the pending video pays: 0 collect, 1 the offer");
  c.op("OnNextTap", &CanvasManager::OnNextTap, "next level, through the loading bar");
  c.op("OnResumeTap", &CanvasManager::OnResumeTap, "resumes the level, through the loading bar");
  c.op("OnRestartTap", &CanvasManager::OnRestartTap, "restarts the level, through the loading bar");
  c.op("OnMainTap", &CanvasManager::OnMainTap, "back to the main menu, through the loading bar");
  c.op("startupdatingscore", &CanvasManager::startupdatingscore, "starts the coin offer count-down");
  c.op("OnClickWatchVideo", &CanvasManager::OnClickWatchVideo, "asks for a video paying reward 0 or 1");
  c.op("increasetext", &CanvasManager::increasetext, "video completed: pays the pending reward");
  c.op("offNoAd", &CanvasManager::offNoAd, "hides the no-video notice");
  c.op("collectcoins", &CanvasManager::collectcoins, "+150 coins, once per level");
  c.op("updatescore", &CanvasManager::updatescore, "takes the offer figure");
  c.op("updatescoreNOREWARD", &CanvasManager::updatescoreNOREWARD, "takes the base figure");
}

void CanvasManager::Awake() { instance = this; }

bool CanvasManager::ParkingFamily() const {
  if (UI_managerParking::instance) return true;
  if (TransportControllerPresent()) return false;
  return GlobalScripts::Parking;
}

void CanvasManager::ClickSound() {
  PlayOneShot(OneShot::Button);
}

bool CanvasManager::ClaimLeave() {
  if (leaving_ || (!ParkingFamily() && !ClaimTransportLeave())) return false;
  leaving_ = true;
  return true;
}

void CanvasManager::Leave(bool resume, std::function<void()> lastStep) {
  leaving_ = true;
  LoadingBarView view{loadingGameplay, LoadingP_Native, interstitial, loading_Text, loadingFill};
  auto placement = [resume] {
    if (!Adscaller::instance) return;
    if (resume)
      Adscaller::instance->on_levelselection();
    else
      Adscaller::instance->on_fail_sucess_commercial_AD();
  };
  StartCoroutine(RunLoadingBar(view, LoadingBarSteps{}, placement, std::move(lastStep)));
}

void CanvasManager::OnNextTap() {
  if (!ClaimLeave()) return;
  ClickSound();
  if (ParkingFamily()) {
    GlobalScripts::ParkingLevelIndex =
        NextParkingIndex(GlobalScripts::ParkingLevelIndex, Levels_Manager::LevelCount(), engine().random());
  } else {
    GlobalScripts::CurrLevelIndex = NextLevelIndex(GlobalScripts::CurrLevelIndex, engine().random());
  }
  Leave(false, [this] {
    time().timeScale = 1;
    SetActive(loadingGameplay, false);
    engine().LoadScene(engine().activeScene()->name());
  });
}

void CanvasManager::OnResumeTap() {
  if (!ParkingFamily() && TransportLevelOver()) return;  // nothing to resume once won or failed
  if (!ClaimLeave()) return;
  ClickSound();
  Leave(true, [this] {
    leaving_ = false;
    if (!ParkingFamily()) ReleaseTransportLeave();
    time().timeScale = 1;
    SetActive(loadingGameplay, false);
    SetActive(pausedPanel, false);
    if (ParkingFamily()) {
      if (UI_managerParking::instance) UI_managerParking::instance->ShowEngineButton();
    } else {
      ShowTransportControls();
    }
  });
}

void CanvasManager::OnRestartTap() {
  if (!ClaimLeave()) return;
  ClickSound();
  if (!ParkingFamily()) HideTransportRestartProps();
  Log("restart");
  Leave(false, [this] {
    time().timeScale = 1;
    engine().LoadSceneAsync(engine().activeScene()->name());
  });
}

void CanvasManager::OnMainTap() {
  if (!ClaimLeave()) return;
  ClickSound();
  Leave(false, [this] {
    time().timeScale = 1;
    engine().LoadScene(scenes::MainMenu);
  });
}

void CanvasManager::startupdatingscore() {
  if (countDown_) StopCoroutine(countDown_);
  countDown_ = StartCoroutine(CountDown());
}

engine::Routine CanvasManager::CountDown() {
  Log("scoreupdating");
  coins = engine().random().Range(kCoinsMin, kCoinsMax + 1);
  SetText(rewardtxt, coins);
  // The offer's multiples and the real seconds each is held.
  struct Step {
    int times;
    float hold;
  };
  static constexpr Step kSteps[] = {{6, 1.0f}, {5, 1.5f}, {4, 2.0f}, {3, 2.5f}, {2, 0.0f}};
  for (const Step& step : kSteps) {
    score = step.times * coins;
    SetText(rewardVideotext, score);
    if (step.hold > 0) co_await engine::WaitForSecondsRealtime{step.hold};
  }
  countDown_ = 0;
}

void CanvasManager::OnClickWatchVideo(int index) {
  indexreward = index;
  if (RequestRewardedVideo(*this, &CanvasManager::increasetext)) return;
  SetActive(NoAdPanel, true);
  Invoke("offNoAd", 1);
}

void CanvasManager::increasetext() {
  // The coins are paid the moment the video completes, so leaving the level
  // within the half second loses nothing; the panel follows after it.
  const int reward = indexreward;
  if (reward == 1)
    PayOffer(score);
  else if (reward == 0)
    PayCollection();
  StartCoroutine(RewardStep(reward));
  MainAdsManagerController::removeall_rewardevent();
}

engine::Routine CanvasManager::RewardStep(int reward) {
  co_await engine::WaitForSecondsRealtime{0.5f};
  if (reward == 1)
    updatescore();
  else if (reward == 0)
    collectcoins();
}

void CanvasManager::offNoAd() { SetActive(NoAdPanel, false); }

void CanvasManager::collectcoins() {
  PayCollection();
  SetActive(coinanimations, true);
}

void CanvasManager::PayCollection() {
  if (coinsCollected_) {
    Log("collectcoins: coins already collected on this level");
    return;
  }
  coinsCollected_ = true;
  ScoreManager::Instance(engine())->IncreaseScore();
}

void CanvasManager::PayOffer(int figure) {
  if (offerPaid_) {
    Log("coin offer already taken on this level");
    return;
  }
  offerPaid_ = true;
  paidOffer_ = figure;
  if (countDown_) StopCoroutine(countDown_);
  countDown_ = 0;
  ScoreManager::Instance(engine())->AddCoins(figure);
}

void CanvasManager::updatescore() {
  ClickSound();
  SetText(coinsText, offerPaid_ ? paidOffer_ : score);
  PayOffer(score);
  SetActive(Rewardpanel, false);
  SetActive(coinanimations, true);
  SetActive(complete_panelButtons, true);
}

void CanvasManager::updatescoreNOREWARD() {
  ClickSound();
  SetText(coinsText, offerPaid_ ? paidOffer_ : coins);
  PayOffer(coins);
  SetActive(Rewardpanel, false);
  SetActive(coinanimations, true);
  SetActive(complete_panelButtons, true);
}

}  // namespace game
