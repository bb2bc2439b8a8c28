#include "levels/finish/finish.h"

#include <string>

#include "core/progress/global_scripts.h"
#include "levels/checks/in_truck_check.h"
#include "levels/controller_links.h"
#include "levels/finish/complete_point.h"
#include "levels/level_objects.h"
#include "levels/objectives/activity.h"
#include "platform/physics/collider.h"
#include "platform/vehicles/follow_camera.h"
#include "platform/vehicles/vehicle_button.h"

namespace game {

namespace {
constexpr float kSettle = 0.05f;          // real seconds before the controls go
constexpr float kCarToTruck = 3.5f;       // CartoTruckDelay's hold
constexpr float kSecondStage = 2.0f;      // Forsecondlevel's hold
constexpr float kPraise = 3.5f;           // thirdfinish, Level7finishh, Level6finish, thirteenfinish1
constexpr float kTruckCameraHeight = 4.7f;

bool BikeLevel() { return GlobalScripts::bikelevel; }

void CarCameraOn() {
  if (UIControlsManager* ui = level::Controls()) level::SetActive(ui->RCCcamrea, true);
}

void StartCargoCheck(const engine::Component& who) {
  if (InTruckCheck* check = InTruckCheck::instance.get())
    check->Check();
  else
    who.LogError("Finish: a bike level without a cargo check");
}

void StartCompletePoint(const engine::Component& who) {
  if (CompletePoint* point = CompletePoint::instance.get())
    point->Completepointcheck();
  else
    who.LogError("Finish: a bike level without a completion point");
}
}  // namespace

void Finish::Bind(engine::ClassBuilder<Finish>& c) {
  c.field("PlayerCar", &Finish::PlayerCar, "vehicle hidden by secondlvlend");
  c.field("checkpoint", &Finish::checkpoint, "the zone's marker");
  c.field("carposition", &Finish::carposition, "parking mark for level indexes 0, 7, 10");
  c.field("player", &Finish::player, "the last Player that entered (run time)");
  c.op("Finishlevel", &Finish::Finishlevel, "generic transport finish");
  c.op("level8finish", &Finish::level8finish, "car-onto-truck finish");
  c.op("level82finish", &Finish::level82finish, "second stage of the car-onto-truck level");
  c.op("thirdfinisher", &Finish::thirdfinisher, "wins the level after 5.5 s");
  c.op("secondlvlend", &Finish::secondlvlend, "switches on the level's second part");
  c.op("level7finish", &Finish::level7finish, "hands over to refuelling");
  c.op("level6finish", &Finish::level6finish, "opens the next objective after 3.5 s");
  c.op("thirteenthfinisher", &Finish::thirteenthfinisher, "opens the next objective after 3.5 s");
  c.routine("kinematics", &Finish::kinematics, "settle after Finishlevel");
  c.routine("CartoTruckDelay", &Finish::CartoTruckDelay, "hold of level8finish");
  c.routine("Forsecondlevel", &Finish::Forsecondlevel, "hold of level82finish");
  c.routine("thirdfinish", &Finish::thirdfinish, "praise and ad break of thirdfinisher");
  c.routine("Level7finishh", &Finish::Level7finishh, "praise of level7finish");
  c.routine("Level6finish", &Finish::Level6finish, "praise of level6finish");
  c.routine("thirteenfinish1", &Finish::thirteenfinish1, "praise of thirteenthfinisher");
}

void Finish::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  player = &other.gameObject();
  if (PlacesOnMark(GlobalScripts::CurrLevelIndex)) {
    Log("lerping");
    if (carposition)
      player->transform().SetPositionAndRotation(carposition->position(), carposition->rotation());
    else
      LogError("Finish: carposition not set");
  }
  level::Freeze(player.get());
}

bool Finish::BeginEnding(const char* name) {
  if (ended_) {
    Log(std::string("Finish: ") + name + " ignored, this zone has already ended");
    return false;
  }
  ended_ = true;
  return true;
}

void Finish::DestroyZone() { engine().Destroy(&gameObject()); }

void Finish::Finishlevel() {
  if (!BeginEnding("Finishlevel")) return;
  if (BikeLevel()) {
    StartCargoCheck(*this);
    return;
  }
  GameController* gc = level::Controller();
  Log("finis transport");
  level::ReleaseDrivingButtons();
  if (gc) {
    level::SetActive(gc->hand, true);
    gc->parkheree();
  }
  level::PlayOneShot(&BGM_Manager::finishpoint);
  if (gc) {
    level::SetActive(gc->GoodJobImg, true);
    level::SetActive(gc->pointchetpoint, true);
  }
  CarCameraOn();
  if (gc) {
    level::SetActive(gc->Dummycar1, false);
    const int index = GlobalScripts::CurrLevelIndex;
    if (index == 0) level::SetActive(gc->FinishCamra, true);
    if (index == 10) level::SetActive(gc->FinishCamraLvl11, true);
    if (index == 0 || index == 10) level::SetActive(checkpoint, false);
  }
  StartCoroutine(kinematics());
}

engine::Routine Finish::kinematics() {
  co_await engine::WaitForSecondsRealtime{kSettle};
  level::HideDrivingControls();
  GameController* gc = level::Controller();
  if (gc) level::SetActive(gc->UperBArrier, true);
  CarCameraOn();
  level::SetPressing(engine::VehicleButton::instance.get(), false);
  level::Unfreeze(player.get());
  if ((gc = level::Controller())) level::SetActive(gc->FinishCamra, true);
  DestroyZone();
}

void Finish::level8finish() {
  if (!BeginEnding("level8finish")) return;
  if (BikeLevel()) {
    StartCargoCheck(*this);
  } else {
    GameController* gc = level::Controller();
    Log("finis");
    level::ReleaseDrivingButtons();
    if (engine::VehicleButton* gas = level::GasButton()) Log(std::to_string(gas->input));
    if (gc) {
      level::SetActive(gc->hand, true);
      gc->parkheree();
    }
    level::PlayOneShot(&BGM_Manager::finishpoint);
    if (gc) {
      for (auto* o : {&gc->GoodJobImg, &gc->pointchetpoint, &gc->Dummycar1, &gc->FinishCamra, &gc->UperBArrier})
        level::SetActive(*o, true);
    }
  }
  StartCoroutine(CartoTruckDelay());
}

engine::Routine Finish::CartoTruckDelay() {
  co_await engine::WaitForSecondsRealtime{kSettle};
  level::HideDrivingControls();
  Log("cartotruckdelay");
  co_await engine::WaitForSecondsRealtime{kCarToTruck};
  level::Unfreeze(player.get());
  if (!BikeLevel()) {
    CarCameraOn();
    level::SetPressing(engine::VehicleButton::instance.get(), true);
  }
  if (GameController* gc = level::Controller()) level::SetActive(gc->FinishCamra, false);
  // Released: the player drives on (the controls show only what they hold).
  level::ShowDrivingControls();
  DestroyZone();
}

void Finish::level82finish() {
  if (!BeginEnding("level82finish")) return;
  if (BikeLevel()) {
    StartCompletePoint(*this);
  } else {
    GameController* gc = level::Controller();
    level::ReleaseDrivingButtons();
    level::EnableButtonImage(level::GasButton(), false);
    if (engine::FollowCamera* camera = engine::FollowCamera::Current()) camera->height = kTruckCameraHeight;
    if (gc) gc->parkheree();
    level::PlayOneShot(&BGM_Manager::finishpoint);
    if (gc) {
      level::SetActive(gc->GoodJobImg, true);
      level::SetActive(gc->thirdpoint, true);
    }
  }
  StartCoroutine(Forsecondlevel());
}

engine::Routine Finish::Forsecondlevel() {
  co_await engine::WaitForSecondsRealtime{kSettle};
  level::HideDrivingControls();
  co_await engine::WaitForSecondsRealtime{kSecondStage};
  if (UIControlsManager* ui = level::Controls()) level::SetActive(ui->RCCcanvas, true);
  if (GameController* gc = level::Controller()) level::SetActive(gc->WithoutRacebuttons, false);
  level::SetPressing(level::GasButton(), true);
  level::Unfreeze(player.get());
  if (!BikeLevel()) {
    CarCameraOn();
    Log("2ndlevel");
  }
  if (GameController* gc = level::Controller()) level::SetActive(gc->FinishCamra, false);
  DestroyZone();
}

void Finish::thirdfinisher() {
  if (!BeginEnding("thirdfinisher")) return;
  level::HideDrivingControls();
  level::PlayOneShot(&BGM_Manager::goodjobgirl);
  if (GameController* gc = level::Controller()) level::SetActive(gc->fillingimage, true);
  StartCoroutine(thirdfinish());
}

engine::Routine Finish::thirdfinish() {
  co_await engine::WaitForSecondsRealtime{kPraise};
  if (GameController* gc = level::Controller()) {
    level::SetActive(gc->fillingimage, false);
    level::SetActive(gc->Gamesound, false);
  }
  co_await level::AdBreakThenWin(engine());
  DestroyZone();
}

void Finish::secondlvlend() {
  if (!BeginEnding("secondlvlend")) return;
  level::SetActive(PlayerCar, false);
  level::HideDrivingControls();
  if (GameController* gc = level::Controller()) level::SetActive(gc->L2P2, true);
  level::RemoveSpawnedVehicle(engine());
  // The second part is driven at once, by whatever the player holds now.
  level::ShowDrivingControls();
  DestroyZone();
}

void Finish::level7finish() {
  if (!BeginEnding("level7finish")) return;
  if (GameController* gc = level::Controller()) level::SetActive(gc->RCCcanvas, false);
  level::PlayOneShot(&BGM_Manager::goodjobgirl);
  if (GameController* gc = level::Controller()) level::SetActive(gc->fillingimage, true);
  StartCoroutine(Level7finishh());
}

engine::Routine Finish::Level7finishh() {
  co_await engine::WaitForSecondsRealtime{kPraise};
  GameController* gc = level::Controller();
  if (gc) {
    level::SetActive(gc->fillingimage, false);
    level::SetActive(gc->Gamesound, false);
  }
  level::RemoveSpawnedVehicle(engine());
  if ((gc = level::Controller())) gc->StartCoroutine("Fuelfilling");
  DestroyZone();
}

void Finish::level6finish() {
  if (!BeginEnding("level6finish")) return;
  if (GameController* gc = level::Controller()) level::SetActive(gc->RCCcanvas, false);
  level::PlayOneShot(&BGM_Manager::goodjobgirl);
  if (GameController* gc = level::Controller()) level::SetActive(gc->fillingimage, true);
  StartCoroutine(Level6finish());
}

void Finish::thirteenthfinisher() {
  if (!BeginEnding("thirteenthfinisher")) return;
  if (GameController* gc = level::Controller()) level::SetActive(gc->RCCcanvas, false);
  level::PlayOneShot(&BGM_Manager::goodjobgirl);
  if (GameController* gc = level::Controller()) level::SetActive(gc->fillingimage, true);
  level::HideDrivingControls();
  StartCoroutine(thirteenfinish1());
}

engine::Routine Finish::Level6finish() { return HandOverToNextObjective(true); }

engine::Routine Finish::thirteenfinish1() { return HandOverToNextObjective(false); }

engine::Routine Finish::HandOverToNextObjective(bool hideControlsAfter) {
  co_await engine::WaitForSecondsRealtime{kPraise};
  if (GameController* gc = level::Controller()) {
    level::SetActive(gc->fillingimage, false);
    level::SetActive(gc->Gamesound, false);
  }
  if (hideControlsAfter) level::HideDrivingControls();
  Activity::Instance(engine())->Fornextobjective();
  // The next objective is the player's to drive.
  level::ShowDrivingControls();
  DestroyZone();
}

}  // namespace game
