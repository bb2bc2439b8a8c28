#include "levels/controller_links.h"

#include "levels/level_objects.h"

namespace game::level {

GameController* Controller() { return GameController::instance.get(); }
UIControlsManager* Controls() { return UIControlsManager::instance.get(); }

void SetLevelTimerEnabled(bool enabled) {
  GameController* gc = Controller();
  if (!gc || !gc->GameCanvas) return;
  if (auto* timer = gc->GameCanvas->GetComponent<TimeController>()) timer->SetEnabled(enabled);
}

void StopLevelTimer() {
  SetLevelTimerEnabled(false);
  if (TimeController* timer = TimeController::Instance.get()) SetActive(timer->timercountersound, false);
}

void HideDrivingControls() {
  if (UIControlsManager* ui = Controls()) ui->RCCcanvasoff();
}

void ShowDrivingControls() {
  if (UIControlsManager* ui = Controls()) ui->Rcccanvason();
}

void PlayOneShot(engine::AudioClipRef BGM_Manager::*clip) {
  if (BGM_Manager* bgm = BGM_Manager::instance.get()) bgm->playoneshot(bgm->*clip);
}

engine::Routine AdBreakThenWin(engine::Engine& e) {
  constexpr double kAdBreakSeconds = 2;
  if (GameController* gc = Controller()) SetActive(gc->interstitial, true);
  co_await engine::WaitForSecondsRealtime{kAdBreakSeconds};
  if (GameController* gc = Controller()) {
    SetActive(gc->interstitial, false);
    gc->newsuccess();
  }
  RemoveSpawnedVehicle(e);
}

void RemoveSpawnedVehicle(engine::Engine& e) {
  // The spawner belongs to the vehicle-selection layer above; it is reached
  // by its registered name so that scenes without one still end their level.
  engine::Component* spawner = nullptr;
  e.ForEachObject([&](engine::GameObject& o) {
    if (!spawner && o.activeInHierarchy()) spawner = o.GetComponent("Load_Object_FromProject");
  });
  if (spawner) e.CallOperation(*spawner, "DESRROYOBJECT");
}

engine::VehicleButton* GasButton() {
  UIControlsManager* ui = Controls();
  return ui ? ui->Gasbutton.get() : nullptr;
}

void ReleaseDrivingButtons() {
  if (UIControlsManager* ui = Controls()) {
    ReleaseButton(ui->Gasbutton.get());
    ReleaseButton(ui->leftbtn.get());
    ReleaseButton(ui->rigjtbtn.get());
  }
}

}  // namespace game::level
