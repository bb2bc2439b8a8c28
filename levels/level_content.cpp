#include "levels/level_content.h"

#include "core/vehicles/instantiate_player.h"
#include "levels/controller_links.h"

namespace game {

namespace {
// The fields handed over, as pairs of the layout's and the controller's member.
using ObjField = engine::Ref<engine::GameObject>;
struct Handover {
  const char* name;
  ObjField LevelContent::*from;
  ObjField GameController::*to;
};
constexpr Handover kHandovers[] = {
    {"TurnRight", &LevelContent::TurnRight, &GameController::TurnRight},
    {"Turnleft", &LevelContent::Turnleft, &GameController::Turnleft},
    {"L2P2", &LevelContent::L2P2, &GameController::L2P2},
    {"firstObject", &LevelContent::firstObject, &GameController::firstObject},
    {"secondfinishpoint", &LevelContent::secondfinishpoint, &GameController::secondfinishpoint},
    {"FirstObjectLvl11", &LevelContent::FirstObjectLvl11, &GameController::FirstObjectLvl11},
    {"Resetpositionbutton", &LevelContent::Resetpositionbutton, &GameController::Resetpositionbutton},
    {"pointchetpoint", &LevelContent::pointchetpoint, &GameController::pointchetpoint},
    {"fillingimage", &LevelContent::fillingimage, &GameController::fillingimage},
    {"thirdpoint", &LevelContent::thirdpoint, &GameController::thirdpoint},
    {"Truck", &LevelContent::Truck, &GameController::Truck},
    {"GoodJobImg", &LevelContent::GoodJobImg, &GameController::GoodJobImg},
    {"Dummycar1", &LevelContent::Dummycar1, &GameController::Dummycar1},
    {"playernew2", &LevelContent::playernew2, &GameController::playernew2},
    {"FinishCamra", &LevelContent::FinishCamra, &GameController::FinishCamra},
    {"FinishCamraLvl11", &LevelContent::FinishCamraLvl11, &GameController::FinishCamraLvl11},
    {"truck2", &LevelContent::truck2, &GameController::truck2},
};
}  // namespace

void LevelContent::Bind(engine::ClassBuilder<LevelContent>& c) {
  for (const Handover& h : kHandovers) c.field(h.name, h.from, "handed to the level controller when set");
  c.field("Ltwotruckposition", &LevelContent::Ltwotruckposition, "handed to the level controller when set");
  c.op("CallController", &LevelContent::CallController, "calls a level-controller operation by name");
  c.op("CallControls", &LevelContent::CallControls, "calls a controls-manager operation by name");
  c.op("RetirePlayerVehicle", &LevelContent::RetirePlayerVehicle, "removes the vehicle the level placed");
  c.op("ShowSceneObject", &LevelContent::ShowSceneObject, "shows a scene object by path");
  c.op("HideSceneObject", &LevelContent::HideSceneObject, "hides a scene object by path");
  c.op("StartControllerRoutine", &LevelContent::StartControllerRoutine, "starts a level-controller routine");
}

void LevelContent::Awake() { Apply(); }

void LevelContent::Apply() {
  GameController* gc = level::Controller();
  if (!gc) {
    LogError("LevelContent: no level controller in the scene");
    return;
  }
  for (const Handover& h : kHandovers)
    if (this->*h.from) gc->*h.to = this->*h.from;
  if (Ltwotruckposition) gc->Ltwotruckposition = Ltwotruckposition;
}

void LevelContent::CallController(std::string operation) {
  if (GameController* gc = level::Controller())
    engine().CallOperation(*gc, operation);
  else
    LogError("LevelContent: no level controller for " + operation);
}

void LevelContent::CallControls(std::string operation) {
  if (UIControlsManager* ui = level::Controls())
    engine().CallOperation(*ui, operation);
  else
    LogError("LevelContent: no controls manager for " + operation);
}

void LevelContent::RetirePlayerVehicle() {
  if (auto* spawner = gameObject().GetComponentInChildren<InstantiatePlayer>())
    spawner->gameObject().SetActive(false);
  else
    LogError("LevelContent: no vehicle spawner in the level");
}

void LevelContent::ShowSceneObject(std::string path) {
  if (engine::GameObject* o = engine().FindByPath(path))
    o->SetActive(true);
  else
    LogError("LevelContent: no scene object at " + path);
}

void LevelContent::HideSceneObject(std::string path) {
  if (engine::GameObject* o = engine().FindByPath(path)) o->SetActive(false);
}

void LevelContent::StartControllerRoutine(std::string routine) {
  if (GameController* gc = level::Controller()) gc->StartCoroutine(routine);
}

}  // namespace game
