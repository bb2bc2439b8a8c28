#include "app/campaign_family.h"

#include "core/parking/levels_manager.h"
#include "core/parking/ui_manager_parking.h"
#include "core/progress/global_scripts.h"
#include "core/progress/saved_keys.h"
#include "core/transport/game_controller.h"
#include "core/transport/time_controller.h"
#include "levels/checks/check_point_manager.h"
#include "levels/objectives/activity.h"
#include "levels/route/level_route.h"
#include "platform/vehicles/bike_controller.h"
#include "platform/vehicles/car_controller.h"

namespace game::app {

engine::Component* CampaignFamily::Controller() const {
  if (parking) return UI_managerParking::instance.get();
  return GameController::instance.get();
}

int CampaignFamily::LevelCount() const {
  return parking ? Levels_Manager::LevelCount() : modes::kTransportLevels;
}

int CampaignFamily::CurrentLevel() const {
  return parking ? GlobalScripts::ParkingLevelIndex : GlobalScripts::CurrLevelIndex;
}

void CampaignFamily::SetCurrentLevel(int index) const {
  (parking ? GlobalScripts::ParkingLevelIndex.get() : GlobalScripts::CurrLevelIndex.get()) = index;
}

bool CampaignFamily::Won() const {
  if (parking) return UI_managerParking::instance && UI_managerParking::instance->won();
  return GameController::instance && GameController::instance->levelWon();
}

bool CampaignFamily::Failed() const {
  if (parking) return UI_managerParking::instance && UI_managerParking::instance->failedOnHit();
  return GameController::instance && GameController::instance->diaCalled && !TimedOut();
}

bool CampaignFamily::TimedOut() const {
  if (parking) return UI_managerParking::instance && UI_managerParking::instance->timedOut();
  return GameController::instance && GameController::instance->diaCalled && TimeController::isTimeOver;
}

engine::GameObject* PlayerVehicle() {
  if (engine::CarController* car = engine::CarController::Current()) return &car->gameObject();
  if (engine::BikeController* bike = engine::BikeController::Current()) return &bike->gameObject();
  return nullptr;
}

std::string LevelProgress::Text(engine::Engine& e) {
  // The layout (and its route) may come a few frames after the controller.
  if (!route_ && framesToLook_-- <= 0) {
    if (auto* found = e.FindObjectOfType<LevelRoute>()) route_ = &found->gameObject();
    framesToLook_ = kLookEvery;
  }
  std::string text;
  if (auto* route = route_ ? route_->GetComponent<LevelRoute>() : nullptr) {
    text = route->lastNote.empty() ? "start" : route->lastNote;
    if (route->done) text += ", route done";
  }
  if (Activity* activity = Activity::instance.get()) {
    if (!text.empty()) text += ", ";
    text += "objective " + std::to_string(activity->CurrentObjective);
  }
  if (CheckPoint_manager* chain = CheckPoint_manager::instance.get()) {
    if (!text.empty()) text += ", ";
    text += "checkpoint " + std::to_string(chain->checkpointnum);
  }
  return text.empty() ? "start" : text;
}

}  // namespace game::app
