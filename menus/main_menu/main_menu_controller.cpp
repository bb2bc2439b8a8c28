#include "menus/main_menu/main_menu_controller.h"

#include <string>

#include "ads/behaviours/adscaller.h"
#include "ads/behaviours/main_ads_manager_controller.h"
#include "core/progress/analytics_events.h"
#include "core/progress/global_scripts.h"
#include "core/progress/prefs.h"
#include "core/progress/saved_keys.h"
#include "core/progress/scene_names.h"
#include "core/support/scene_objects.h"
#include "menus/common/mode_table.h"
#include "menus/common/open_link.h"
#include "menus/common/progress_event.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/media/audio_source.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace game {

int MainMenuController::UnlockValue(int item) { return item < 2 ? 1 : item; }

void MainMenuController::Bind(engine::ClassBuilder<MainMenuController>& c) {
  c.field("Panel", &MainMenuController::Panel, "the exclusive panels");
  c.field("firsttimereward", &MainMenuController::firsttimereward, "the welcome-reward panel");
  c.field("loading", &MainMenuController::loading, "the loading panel");
  c.field("LoadingP_Native", &MainMenuController::LoadingP_Native, "native-ad placeholder of the loading panel");
  c.field("blackscreen", &MainMenuController::blackscreen, "black cover in the middle of a transition");
  c.field("Loadingtext", &MainMenuController::Loadingtext, "loading percentage text");
  c.field("loadingFill", &MainMenuController::loadingFill, "loading slider");
  c.field("ExitPanel", &MainMenuController::ExitPanel, "asks whether to quit");
  c.field("levelselectionp", &MainMenuController::levelselectionp, "hidden when the direct start begins");
  c.field("LevelsContent", &MainMenuController::LevelsContent, "content animated for 4 s by levelcontent");
  c.field("coinanimations", &MainMenuController::coinanimations, "shown when coins are granted");
  c.field("LevelObjetsforwatchvideo", &MainMenuController::LevelObjetsforwatchvideo, "lock covers of items 0..5");
  c.field("SecondModeLock", &MainMenuController::SecondModeLock, "lock cover of the second mode");
  c.field("ThirdModeLock", &MainMenuController::ThirdModeLock, "lock cover of the third mode");
  c.field("NoAdPanel", &MainMenuController::NoAdPanel, "no video available notice");
  c.field("buttons", &MainMenuController::buttons, "buttons governed by \"LockAdd\" and \"BNum\"");
  c.field("Earning", &MainMenuController::Earning, "texts showing \"earing\"");
  c.field("AudioPlayer", &MainMenuController::AudioPlayer, "rate and more-games sound");
  c.field("buttonSound", &MainMenuController::buttonSound, "click sound source");
  c.field("PlaySound", &MainMenuController::PlaySound, "the click clip");
  c.field("ButtonClickSound", &MainMenuController::ButtonClickSound, "carries the quit button's sound");
  c.field("Current", &MainMenuController::Current, "level whose video unlock is pending");
  c.field("GAMEobj", &MainMenuController::GAMEobj, "menu item of the pending coin offer");
  c.op("EnablePanel", &MainMenuController::EnablePanel, "shows one panel, hides the others");
  c.op("EnablePanelAfterLoading", &MainMenuController::EnablePanelAfterLoading, "loading bar, then the panel");
  c.op("OnClickExit", &MainMenuController::OnClickExit, "loading bar, then the exit panel");
  c.routine("EnableExitPanelAfterLoading", &MainMenuController::EnableExitPanelAfterLoading, "the exit transition");
  c.op("OnClickYes", &MainMenuController::OnClickYes, "quits the game");
  c.op("levelselection", &MainMenuController::levelselection, "direct start of the chosen mode's scene");
  c.op("GPScene", &MainMenuController::GPScene, "loads the chosen mode's scene at once");
  c.op("OnRateButtonClicked", &MainMenuController::OnRateButtonClicked, "opens the game's store page");
  c.op("OnMoreButtonClicked", &MainMenuController::OnMoreButtonClicked, "opens the publisher's store listing");
  c.op("OnClickPrivacy", &MainMenuController::OnClickPrivacy, "opens the privacy page");
  c.op("OnClickWatchVideo", &MainMenuController::OnClickWatchVideo, "video for 100 \"Cash\"");
  c.op("Watchvideo_SecondMode", &MainMenuController::Watchvideo_SecondMode, "video unlocking the second mode");
  c.op("Watchvideo_ThirdMode", &MainMenuController::Watchvideo_ThirdMode, "video unlocking the third mode");
  c.op("Watchvideo_Coin", &MainMenuController::Watchvideo_Coin, "video for menu item 0..5 or the coin gift 6");
  c.op("OffObjectAfterwatchvideo", &MainMenuController::OffObjectAfterwatchvideo, "video unlocking a level");
  c.op("offgameobjectsAfterwatchvideo", &MainMenuController::offgameobjectsAfterwatchvideo, "grants menu item k");
  c.op("collectcoins", &MainMenuController::collectcoins, "150 coins through the coin keeper");
  c.op("StartModesLevelsWorking", &MainMenuController::StartModesLevelsWorking, "removes unlocked mode locks");
  c.op("savePlayer", &MainMenuController::savePlayer, "applies the saved button lock");
  c.op("selectFlag", &MainMenuController::selectFlag, "saves \"FLAG\"");
  c.op("levelcontent", &MainMenuController::levelcontent, "animates LevelsContent for 4 s");
  c.op("offNoAd", &MainMenuController::offNoAd, "hides the no-video notice");
  c.op("StopLevelsContent", &MainMenuController::StopLevelsContent, "stops LevelsContent's animation");
  c.op("CashReward", &MainMenuController::CashReward, "payout: + 100 \"Cash\"");
  c.op("SecondModeReward", &MainMenuController::SecondModeReward, "payout: second mode");
  c.op("ThirdModeReward", &MainMenuController::ThirdModeReward, "payout: third mode");
  c.op("CoinOfferReward", &MainMenuController::CoinOfferReward, "payout: the pending menu item");
  c.op("offObjectWV", &MainMenuController::offObjectWV, "payout: the pending level");
}

void MainMenuController::Awake() {
  Log("current:" + std::to_string(Current));
  instance = this;
  const auto& store = Prefs(engine());
  for (int k = 0; k < kMenuItems && k < static_cast<int>(LevelObjetsforwatchvideo.size()); ++k)
    if (store.GetInt(keys::unlockmenuthing(k)) == UnlockValue(k)) SetActive(LevelObjetsforwatchvideo[k], false);
  bar_.text = Loadingtext;
  bar_.slider = loadingFill;
}

void MainMenuController::Start() {
  SendProgressEvent(engine(), events::MainMenu);
  if (auto* device = engine().Service<engine::Device>()) device->SetNeverSleep(true);
  time().timeScale = 1;
  // The flags follow the saved mode, so that after a relaunch they agree
  // with "Mode" before any mode button is pressed.
  if (const ModeInfo* mode = FindMode(Prefs(engine()).GetString(keys::Mode))) ApplyModeFlags(*mode);
  if (Prefs(engine()).GetInt(keys::welcomereward) == 0) EnablePanel(firsttimereward.get());
  savePlayer();
  StartModesLevelsWorking();
}

void MainMenuController::Update() {
  if (Earning.empty()) return;
  const std::string value = std::to_string(Prefs(engine()).GetInt(keys::earing));
  for (auto& t : Earning)
    if (t) t->text = value;
}

void MainMenuController::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void MainMenuController::PlayClick() {
  if (buttonSound && PlaySound) buttonSound->PlayOneShot(PlaySound);
}

void MainMenuController::HideAllPanels() {
  for (auto& p : Panel) SetActive(p, false);
}

void MainMenuController::EnablePanel(engine::GameObject* panel) {
  PlayClick();
  HideAllPanels();
  if (panel) panel->SetActive(true);
}

bool MainMenuController::StartTransition() {
  if (transitionRunning_) return false;
  transitionRunning_ = true;
  return true;
}

void MainMenuController::EnablePanelAfterLoading(engine::GameObject* panel) {
  if (!StartTransition()) return;
  StartCoroutine(PanelAfterLoading(panel));
}

engine::Routine MainMenuController::PanelAfterLoading(engine::Ref<engine::GameObject> panel) {
  PlayClick();
  HideAllPanels();
  SetActive(loading, true);
  SetActive(LoadingP_Native, true);
  engine::Deadline pace{engine::Deadline::Clock::Game};
  co_await CountUp(bar_, pace, kPanelLoading.open);
  SetActive(blackscreen, true);
  co_await pace.After(kPanelLoading.hold);
  co_await CountUp(bar_, pace, kPanelLoading.covered);
  SetActive(blackscreen, false);
  SetActive(LoadingP_Native, false);
  if (Adscaller::instance) Adscaller::instance->on_levelselection();
  co_await CountUp(bar_, pace, kPanelLoading.last);
  SetActive(loading, false);
  SetActive(panel, true);
  transitionRunning_ = false;
}

void MainMenuController::OnClickExit() {
  if (!StartTransition()) return;
  StartCoroutine("EnableExitPanelAfterLoading");
}

engine::Routine MainMenuController::EnableExitPanelAfterLoading() {
  transitionRunning_ = true;
  if (buttonSound) buttonSound->Play();
  HideAllPanels();
  SetActive(loading, true);
  SetActive(LoadingP_Native, true);
  engine::Deadline pace{engine::Deadline::Clock::Game};
  co_await CountUp(bar_, pace, kPanelLoading.open);
  co_await pace.After(kPanelLoading.hold);
  SetActive(blackscreen, true);
  co_await CountUp(bar_, pace, kPanelLoading.covered);
  SetActive(blackscreen, false);
  SetActive(LoadingP_Native, false);
  if (Adscaller::instance) Adscaller::instance->on_exit_AD();
  co_await CountUp(bar_, pace, kPanelLoading.last);
  SetActive(loading, false);
  HideAllPanels();
  SetActive(ExitPanel, true);
  Log("text");
  transitionRunning_ = false;
}

void MainMenuController::OnClickYes() {
  if (ButtonClickSound)
    if (auto* source = ButtonClickSound->GetComponent<engine::AudioSource>()) source->Play();
  if (auto* device = engine().Service<engine::Device>())
    device->Quit();
  else
    engine().RequestQuit();
}

void MainMenuController::LoadFamilyScene() {
  if (GlobalScripts::Parking)
    engine().LoadScene(scenes::kParkingIndex);
  else
    engine().LoadScene(scenes::Haulstead);
}

void MainMenuController::levelselection() {
  if (!StartTransition()) return;
  StartCoroutine(DirectTransportStart());
}

engine::Routine MainMenuController::DirectTransportStart() {
  PlayClick();
  SetActive(levelselectionp, false);
  SetActive(loading, true);
  SetActive(LoadingP_Native, true);
  engine::Deadline pace{engine::Deadline::Clock::Game};
  co_await pace.After(kDirectStartHold);
  SetActive(LoadingP_Native, false);
  if (Adscaller::instance) Adscaller::instance->on_levelselection();
  co_await pace.After(kDirectStartEnd);
  SetActive(loading, false);
  LoadFamilyScene();
}

void MainMenuController::GPScene() {
  if (!StartTransition()) return;  // one load per tap
  LoadFamilyScene();
}

void MainMenuController::OnRateButtonClicked() {
  if (AudioPlayer) AudioPlayer->Play();
  if (Adscaller::instance) Adscaller::instance->rateus_Link();
}

void MainMenuController::OnMoreButtonClicked() {
  if (AudioPlayer) AudioPlayer->Play();
  if (Adscaller::instance) Adscaller::instance->moreapps_Link();
}

void MainMenuController::OnClickPrivacy() {
  PlayClick();
  OpenPrivacyPage(engine());
}

namespace {

// A locked mode's card takes no taps itself: a tap on its lock cover would
// otherwise pass up to the card and open the mode without the video. The
// cover's own video button stays the only way in.
void LockModeCard(const engine::Ref<engine::GameObject>& lock, bool locked) {
  engine::GameObject* cover = lock.get();
  if (!cover) return;
  if (!locked) cover->SetActive(false);
  if (engine::Transform* card = cover->transform().parent())
    if (auto* button = card->gameObject().GetComponent<engine::Button>()) button->interactable = !locked;
}

}  // namespace

void MainMenuController::StartModesLevelsWorking() {
  const auto& store = Prefs(engine());
  LockModeCard(SecondModeLock, store.GetInt(keys::SecondMode, 0) != 1);
  LockModeCard(ThirdModeLock, store.GetInt(keys::ThirdMode, 0) != 1);
}

void MainMenuController::savePlayer() {
  const auto& store = Prefs(engine());
  const int lockAdd = store.GetInt(keys::LockAdd);
  for (auto& b : buttons) SetActive(b, lockAdd == 0 || lockAdd == 1);
  if (lockAdd != 1) return;
  const int bnum = store.GetInt(keys::BNum);
  if (bnum < 0 || bnum >= static_cast<int>(buttons.size())) {
    LogError("savePlayer: \"BNum\" " + std::to_string(bnum) + " names no button of " +
             std::to_string(buttons.size()));
    return;
  }
  SetActive(buttons[static_cast<size_t>(bnum)], false);
}

void MainMenuController::selectFlag(int num) { Prefs(engine()).SetInt(keys::FLAG, num); }

void MainMenuController::levelcontent() {
  if (!LevelsContent) return;
  if (auto* anim = LevelsContent->GetComponent<engine::Animator>()) anim->SetEnabled(true);
  Invoke("StopLevelsContent", 4);
}

void MainMenuController::StopLevelsContent() {
  if (!LevelsContent) return;
  if (auto* anim = LevelsContent->GetComponent<engine::Animator>()) anim->SetEnabled(false);
}

void MainMenuController::offNoAd() { SetActive(NoAdPanel, false); }

}  // namespace game
