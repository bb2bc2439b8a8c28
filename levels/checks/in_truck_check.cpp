#include "levels/checks/in_truck_check.h"

#include "core/progress/global_scripts.h"
#include "levels/controller_links.h"
#include "levels/level_objects.h"
#include "levels/objectives/activity.h"
#include "platform/physics/collider.h"

namespace game {

namespace {
bool CarLevel() { return !GlobalScripts::bikelevel; }

void CarCameraOnForCarLevels() {
  if (!CarLevel()) return;
  if (UIControlsManager* ui = level::Controls()) level::SetActive(ui->RCCcamrea, true);
}
}  // namespace

void InTruckCheck::Bind(engine::ClassBuilder<InTruckCheck>& c) {
  c.field("playercar", &InTruckCheck::playercar, "vehicle deactivated at the hand-over");
  c.field("secondcar", &InTruckCheck::secondcar, "vehicle activated in its place");
  c.op("Check", &InTruckCheck::Check, "ends the loading stage (level index 7: successlevel8)");
  c.op("intruckcheck5lvl", &InTruckCheck::intruckcheck5lvl, "ends the loading stage of level 5");
  c.op("intrucklvl6", &InTruckCheck::intrucklvl6, "ends the loading stage of level 6");
  c.op("intruck10", &InTruckCheck::intruck10, "ends the loading stage of level 10");
  c.routine("successlevel", &InTruckCheck::successlevel, "level indexes 0 and 10; others end at once");
  c.routine("successlevel8", &InTruckCheck::successlevel8, "level index 7");
  c.routine("successlevel5", &InTruckCheck::successlevel5, "level 5");
  c.routine("successlevel6", &InTruckCheck::successlevel6, "level 6");
  c.routine("successlevel10", &InTruckCheck::successlevel10, "level 10 (the gas stays held)");
}

void InTruckCheck::Awake() { instance = this; }

void InTruckCheck::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Player")) level::MakeKinematic(&other.gameObject());
}

bool InTruckCheck::Begin() {
  if (ended_) {
    Log("InTruckCheck: this check has already ended");
    return false;
  }
  ended_ = true;
  level::HideDrivingControls();
  if (GameController* gc = level::Controller()) level::SetActive(gc->Resetpositionbutton, false);
  level::StopLevelTimer();
  return true;
}

void InTruckCheck::Check() {
  if (!Begin()) return;
  StartCoroutine(GlobalScripts::CurrLevelIndex == 7 ? successlevel8() : successlevel());
}

void InTruckCheck::intruckcheck5lvl() {
  if (Begin()) StartCoroutine(successlevel5());
}

void InTruckCheck::intrucklvl6() {
  if (Begin()) StartCoroutine(successlevel6());
}

void InTruckCheck::intruck10() {
  if (Begin()) StartCoroutine(successlevel10());
}

void InTruckCheck::DestroyCheck() { engine().Destroy(&gameObject()); }

void InTruckCheck::Praise(bool releaseGas, bool releaseBrake) {
  if (GameController* gc = level::Controller()) level::EnableAnimator(gc->Racebutton, false);
  if (UIControlsManager* ui = level::Controls()) {
    if (releaseGas) level::SetPressing(ui->Gasbutton.get(), false);
    if (releaseBrake) level::SetPressing(ui->brakeButton.get(), false);
  }
  level::PlayOneShot(&BGM_Manager::goodjobgirl);
  if (GameController* gc = level::Controller()) level::SetActive(gc->fillingimage, true);
}

void InTruckCheck::CommonHandOver() {
  if (GameController* gc = level::Controller()) level::SetActive(gc->WithoutRacebuttons, true);
  CarCameraOnForCarLevels();
  if (GameController* gc = level::Controller()) level::SetActive(gc->fillingimage, false);
  Activity::Instance(engine())->Fornextobjective();
  level::SetActive(playercar, false);
  level::SetActive(secondcar, true);
  level::EnableButtonImage(level::GasButton(), true);
  if (GameController* gc = level::Controller()) level::EnableAnimator(gc->Racebutton, false);
}

engine::Routine InTruckCheck::PraiseThen(bool releaseGas, void (InTruckCheck::*handOver)()) {
  co_await engine::WaitForSecondsRealtime{kBeforePraise};
  Praise(releaseGas, false);
  co_await engine::WaitForSecondsRealtime{kPraise};
  (this->*handOver)();
  DestroyCheck();
}

engine::Routine InTruckCheck::successlevel() {
  const int index = GlobalScripts::CurrLevelIndex;
  if (index != 0 && index != 10) {
    DestroyCheck();  // no praise, no hand-over: the level goes on as it is
    co_return;
  }
  co_await engine::WaitForSecondsRealtime{kBeforePraise};
  Praise(true, index == 0);
  co_await engine::WaitForSecondsRealtime{kPraise};
  if (index == 0)
    HandOverLevel0();
  else
    HandOverLevel10();
  DestroyCheck();
}

void InTruckCheck::HandOverLevel0() {
  GameController* gc = level::Controller();
  if (gc) {
    level::SetActive(gc->firstObject, true);
    level::SetActive(gc->WithoutRacebuttons, true);
    level::SetActive(gc->FinishCamra, false);
  }
  CarCameraOnForCarLevels();
  if (gc) {
    level::SetActive(gc->fillingimage, false);
    level::SetActive(gc->secondfinishpoint, true);
  }
  Activity::Instance(engine())->Fornextobjective();
  if (UIControlsManager* ui = level::Controls()) ui->truckplankcloseuper();
  level::EnableButtonImage(level::GasButton(), true);
  if ((gc = level::Controller())) level::EnableAnimator(gc->Racebutton, false);
}

void InTruckCheck::HandOverLevel10() {
  GameController* gc = level::Controller();
  if (gc) {
    level::SetActive(gc->FirstObjectLvl11, true);
    level::SetActive(gc->WithoutRacebuttons, true);
    level::SetActive(gc->FinishCamraLvl11, false);
  }
  CarCameraOnForCarLevels();
  if (gc) {
    level::SetActive(gc->fillingimage, false);
    level::SetActive(gc->secondfinishpoint, true);
  }
  if (UIControlsManager* ui = level::Controls()) {
    level::SetActive(ui->truck2upperplank, false);
    level::SetActive(ui->truck2lowerplank, true);
  }
  Activity::Instance(engine())->Fornextobjective();
  level::SetActive(secondcar, true);
  level::SetActive(playercar, false);
  level::EnableButtonImage(level::GasButton(), true);
  if ((gc = level::Controller())) level::EnableAnimator(gc->Racebutton, false);
}

engine::Routine InTruckCheck::successlevel8() {
  co_await engine::WaitForSecondsRealtime{kBeforePraise};
  Praise(true, false);
  if (GameController* gc = level::Controller()) level::SetActive(gc->barrierdown, false);
  co_await engine::WaitForSecondsRealtime{kPraise};
  HandOverLevel7();
  DestroyCheck();
}

void InTruckCheck::HandOverLevel7() {
  if (GameController* gc = level::Controller()) level::SetActive(gc->WithoutRacebuttons, true);
  if (UIControlsManager* ui = level::Controls()) level::SetActive(CarLevel() ? ui->RCCcamrea : ui->bikeCamera, true);
  if (GameController* gc = level::Controller()) level::SetActive(gc->fillingimage, false);
  Activity::Instance(engine())->Fornextobjective();
  level::SetActive(playercar, false);
  level::SetActive(secondcar, true);
  level::EnableButtonImage(level::GasButton(), true);
  if (GameController* gc = level::Controller()) {
    level::EnableAnimator(gc->BottumBarrier, true);
    level::EnableAnimator(gc->Racebutton, false);
  }
}

engine::Routine InTruckCheck::successlevel5() { return PraiseThen(true, &InTruckCheck::CommonHandOver); }

engine::Routine InTruckCheck::successlevel6() { return PraiseThen(true, &InTruckCheck::CommonHandOver); }

engine::Routine InTruckCheck::successlevel10() { return PraiseThen(false, &InTruckCheck::CommonHandOver); }

}  // namespace game
