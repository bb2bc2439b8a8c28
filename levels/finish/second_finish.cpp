#include "levels/finish/second_finish.h"

#include "core/progress/global_scripts.h"
#include "levels/controller_links.h"
#include "levels/finish/complete_point.h"
#include "levels/level_objects.h"
#include "platform/physics/collider.h"
#include "platform/ui/canvas.h"
#include "platform/vehicles/car_controller.h"

namespace game {

namespace {
constexpr float kHold = 0.05f;  // real seconds
}

void SecondFinish::Bind(engine::ClassBuilder<SecondFinish>& c) {
  c.field("carposition", &SecondFinish::carposition, "pose given to the car on entry");
  c.field("checkpoint", &SecondFinish::checkpoint, "the zone's marker");
  c.op("SecondfinishCheck", &SecondFinish::SecondfinishCheck, "car: places playernew2; bike: completion point");
}

void SecondFinish::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player") || GlobalScripts::bikelevel) return;
  // The zone hands over once; the car entering again during the hold is left alone.
  if (entered_) return;
  entered_ = true;
  engine::GameObject& vehicle = other.gameObject();
  if (!carposition) {
    LogError("SecondFinish: carposition not set");
    return;
  }
  vehicle.transform().SetRotation(carposition->rotation());
  if (auto* car = vehicle.GetComponent<engine::CarController>()) car->speed = 0;
  level::Freeze(&vehicle);
  vehicle.transform().SetPosition(carposition->position());
  StartCoroutine(Forsecondlevel(&vehicle));
}

engine::Routine SecondFinish::Forsecondlevel(engine::Ref<engine::GameObject> vehicle) {
  co_await engine::WaitForSecondsRealtime{kHold};
  if (UIControlsManager* ui = level::Controls()) level::SetPressing(ui->brakeButton.get(), false);
  if (engine::GameObject* v = vehicle.get()) {
    if (auto* car = v->GetComponent<engine::CarController>()) {
      car->speed = 0;
      car->steerAngle = 0;
    }
    level::Unfreeze(v);
  }
  if (!GlobalScripts::bikelevel) {
    if (UIControlsManager* ui = level::Controls()) level::SetActive(ui->RCCcamrea, true);
    Log("2ndlevel");
  }
  if (GameController* gc = level::Controller()) {
    level::SetActive(gc->FinishCamra, true);
    level::SetActive(gc->Lowerbarrier, true);
  }
  engine().Destroy(&gameObject());
}

void SecondFinish::SecondfinishCheck() {
  if (checked_) return;
  checked_ = true;
  if (GlobalScripts::bikelevel) {
    if (CompletePoint* point = CompletePoint::instance.get())
      point->Completepointcheck();
    else
      LogError("SecondFinish: a bike level without a completion point");
    return;
  }
  GameController* gc = level::Controller();
  level::ReleaseDrivingButtons();
  level::EnableButtonImage(level::GasButton(), false);
  if (gc) {
    level::SetActive(gc->hand, true);
    gc->parkheree();
    level::SetActive(gc->GoodJobImg, true);
  }
  level::PlayOneShot(&BGM_Manager::finishpoint);
  if (gc) level::SetActive(gc->thirdpoint, true);
  Log("kinematic");
  if (gc && gc->RCCcanvas)
    if (auto* canvas = gc->RCCcanvas->GetComponent<engine::Canvas>()) canvas->SetEnabled(false);
  if (gc && gc->playernew2) {
    gc->playernew2->transform().SetPosition(kNewCarPosition);
    gc->playernew2->transform().SetLocalEulerAngles(kNewCarEuler);
  }
  Log("setposition");
  level::SetActive(checkpoint, false);
  StartCoroutine(ControlsBack());
}

engine::Routine SecondFinish::ControlsBack() {
  // The gate's praise holds the controls for a moment; then the player
  // drives on to the depot with the controls in sight.
  co_await engine::WaitForSecondsRealtime{kControlsBack};
  GameController* gc = level::Controller();
  if (gc && gc->RCCcanvas)
    if (auto* canvas = gc->RCCcanvas->GetComponent<engine::Canvas>()) canvas->SetEnabled(true);
  level::EnableButtonImage(level::GasButton(), true);
}

}  // namespace game
