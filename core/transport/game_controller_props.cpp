// GameController: the barriers that close a truck and the automatic
// drive-off after them, the seat-belt prompt, the second-truck sequence
// and the small actions that level content binds.
#include "core/controls/bgm_manager.h"
#include "core/controls/ui_controls_manager.h"
#include "core/progress/global_scripts.h"
#include "core/progress/level_set.h"
#include "core/progress/prefs.h"
#include "core/progress/saved_keys.h"
#include "core/progress/scene_names.h"
#include "core/support/scene_objects.h"
#include "core/transport/game_controller.h"
#include "platform/store/key_value_store.h"

namespace game {

namespace {

using ObjectRef = engine::Ref<engine::GameObject>;

// The plank each barrier shows, by level index; other levels show none.
struct PlankRow {
  LevelSet levels;
  // Member pointers let the table be built at compile time; the controls instance is looked up
  // when a plank is shown, and may then be missing.
  ObjectRef UIControlsManager::*upper;
  ObjectRef UIControlsManager::*lower;
};
constexpr PlankRow kPlanks[] = {
    {LevelSet{0, 7}, &UIControlsManager::truckPlankuper, &UIControlsManager::truckPlanklower},
    {LevelSet{10}, &UIControlsManager::truck2upperplank, &UIControlsManager::truck2lowerplank},
};

// What the drive-off does last, by level index: the cut-scene camera it
// hides (may be none) before the driving controls come back.
struct DriveOffRow {
  LevelSet levels;
  // Null means there is no camera to hide, as on index 7, where the driving canvas is still
  // switched back on.
  ObjectRef GameController::*finishCamera;
};
constexpr DriveOffRow kDriveOffEnd[] = {
    {LevelSet{0}, &GameController::FinishCamra},
    {LevelSet{10}, &GameController::FinishCamraLvl11},
    {LevelSet{7}, nullptr},
};

// On index 10, for example, the upper barrier shows truck2upperplank and the lower one
// truck2lowerplank.
void ShowPlank(bool upper) {
  UIControlsManager* controls = UIControlsManager::instance.get();
  if (!controls) return;
  for (const auto& row : kPlanks)
    if (row.levels.Contains(GlobalScripts::CurrLevelIndex)) SetActive(controls->*(upper ? row.upper : row.lower), true);
}

void SetPressing(const engine::Ref<engine::VehicleButton>& button, bool pressing) {
  if (button) button->pressing = pressing;
}

}  // namespace

void GameController::UperBarriercontroller() {
  ShowPlank(true);
  BGM_Manager::Play(&BGM_Manager::barrierdown);
  StartCoroutine(ForUperBArrier());
}

// Unlike the upper barrier, this one animates a prop and plays the controller's own clip, so it
// needs the music manager's instance.
void GameController::LowerBarriercontroller() {
  ShowPlank(false);
  SetAnimation(BottumBarrier, true);
  if (BGM_Manager::instance) BGM_Manager::instance->playoneshot(barrierdownn);
  StartCoroutine(ForlowerBArrier());
}

engine::Routine GameController::ForUperBArrier() { return DriveOff(true); }

engine::Routine GameController::ForlowerBArrier() { return DriveOff(false); }

// Waits for the barrier to close, then holds the gas button down in the player's place. Steps on
// this controller's own scene objects run even when the controls manager is missing.
engine::Routine GameController::DriveOff(bool upper) {
  if (upper && UIControlsManager::instance) {
    // Steering is released before the wait, so a button held at that moment does not keep turning
    // the truck.
    SetPressing(UIControlsManager::instance->leftbtn, false);
    SetPressing(UIControlsManager::instance->rigjtbtn, false);
  }
  co_await engine::WaitForSecondsRealtime{kDriveOffWait};
  // The instance is read again after the wait, because the controls manager may have gone during
  // those 3.5 seconds and an earlier pointer would dangle.
  UIControlsManager* controls = UIControlsManager::instance.get();
  if (controls && controls->Gasbutton) {
    controls->Gasbutton->pressing = true;
    if (upper)
      if (auto* image = controls->Gasbutton->GetComponent<engine::Image>()) image->SetEnabled(false);
  }
  if (auto* source = GetComponent<engine::AudioSource>()) source->Stop();
  SetActive(WithoutRacebuttons, false);
  SetAnimation(Racebutton, true);
  // Everything below goes through the controls manager.
  if (!controls) co_return;
  if (!GlobalScripts::bikelevel) SetActive(controls->RCCcamrea, true);
  for (const auto& row : kDriveOffEnd) {
    // Levels outside the table stop here: their driving canvas is not switched back on by this
    // routine.
    if (!row.levels.Contains(GlobalScripts::CurrLevelIndex)) continue;
    if (row.finishCamera) SetActive(this->*row.finishCamera, false);
    controls->Rcccanvason();
  }
}

void GameController::seatbeltonoff() {
  SetActive(seatbelt, true);
  Invoke("OFFSEATBELT", kSeatBeltSeconds);
}

void GameController::OFFSEATBELT() { SetActive(seatbelt, false); }

void GameController::Level2() {
  SetAnimation(truck2, true);
  StartCoroutine(Level2Sequence());
}

engine::Routine GameController::Level2Sequence() {
  co_await engine::WaitForSecondsRealtime{kLevel2FirstWait};
  SetActive(truck2, false);
  SetActive(Gamesound, false);
  SetActive(ExtraL2Truck, false);
  co_await engine::WaitForSecondsRealtime{kLevel2SecondWait};
  SetActive(cameraanimatorbutton, false);
  // The missing mission list is logged and nothing is undone, so the objects above stay hidden.
  if (!CallOn(engine(), "ObjectiveHandler", "Fornextobjective")) Log("Level2: no mission list to advance");
}

// This is the same camera that DriveOff hides on index 0.
void GameController::cameraanimator() { SetAnimation(FinishCamra, true); }

void GameController::COntroller() {
  for (const auto& object : playercontroller) SetActive(object, true);
}

void GameController::parkheree() {
  for (const auto& object : parkhere) SetActive(object, false);
}

void GameController::RCCbutnScaleup() {
  if (RCCcanvas) RCCcanvas->transform().SetLocalScale({kControlsScale, kControlsScale, kControlsScale});
}

void GameController::DelayForReward() { StartCoroutine(DelayForRewardPanel()); }

engine::Routine GameController::DelayForRewardPanel() {
  SetActive(loadingRewardPanel, true);
  co_await engine::WaitForSeconds{kRewardWaitPanel};
  SetActive(loadingRewardPanel, false);
}

// The saved value is written before the load, so the reloaded scene can already read it. No
// loading bar runs first, unlike OnRestartTap.
void GameController::SceneLoAd() {
  Prefs(engine()).SetInt(keys::SCENELOAD, 0);
  engine().LoadScene(scenes::kTransportIndex);
}

}  // namespace game
