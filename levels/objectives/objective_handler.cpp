#include "levels/objectives/objective_handler.h"

#include <string>

#include "core/progress/global_scripts.h"
#include "levels/controller_links.h"
#include "levels/level_objects.h"
#include "levels/objectives/objective_list.h"

namespace game {

void ObjectiveHandler::Bind(engine::ClassBuilder<ObjectiveHandler>& c) {
  c.field("AllMissions", &ObjectiveHandler::AllMissions, "one mission per level index");
  c.field("CurrentMission", &ObjectiveHandler::CurrentMission, "index of the mission played");
  c.field("CurrentObjective", &ObjectiveHandler::CurrentObjective, "index of the open objective");
  c.field("Player", &ObjectiveHandler::Player, "vehicle placed by setplayer_postion");
  c.field("PlayerPositionsParent", &ObjectiveHandler::PlayerPositionsParent, "children: start poses");
  c.op("InitMission", &ObjectiveHandler::InitMission, "plays a mission");
  c.op("InitObjective", &ObjectiveHandler::InitObjective, "opens an objective of the mission");
  c.op("ClearObjective", &ObjectiveHandler::ClearObjective, "closes an objective of the mission");
  c.op("Fornextobjective", &ObjectiveHandler::Fornextobjective, "closes the open objective, opens the next");
  c.op("level_starter", &ObjectiveHandler::level_starter, "mission 1: switches the level timer on");
  c.op("setplayer_postion", &ObjectiveHandler::setplayer_postion, "places Player on a start pose");
}

void ObjectiveHandler::Start() {
  Log("level:" + std::to_string(CurrentMission));
  instance = this;
  CurrentMission = GlobalScripts::CurrLevelIndex;
  CurrentObjective = 0;
  // A level index without a mission plays an empty one (CurrentObjectives).
  InitMission(GlobalScripts::CurrLevelIndex);
}

const std::vector<Objective>& ObjectiveHandler::CurrentObjectives() const {
  static const std::vector<Objective> kNone;
  if (CurrentMission < 0 || CurrentMission >= static_cast<int>(AllMissions.size())) return kNone;
  return AllMissions[static_cast<size_t>(CurrentMission)].Objectives;
}

void ObjectiveHandler::InitMission(int index) {
  if (index >= 0 && index < static_cast<int>(AllMissions.size())) CurrentMission = index;
  InitObjective(CurrentObjective);
}

void ObjectiveHandler::InitObjective(int index) {
  Log("start00");
  if (objectives::Open(CurrentObjectives(), index)) {
    Log("start01");
    CurrentObjective = index;
  }
  level_starter();
}

void ObjectiveHandler::ClearObjective(int index) { objectives::Close(CurrentObjectives(), index); }

void ObjectiveHandler::Fornextobjective() {
  Log("nextobjective");
  ClearObjective(CurrentObjective);
  InitObjective(CurrentObjective + 1);
}

void ObjectiveHandler::level_starter() {
  if (CurrentMission == 1) level::SetLevelTimerEnabled(true);
}

void ObjectiveHandler::setplayer_postion(int level) {
  level::PlaceOnStartPose(*this, Player.get(), PlayerPositionsParent.get(), level);
}

}  // namespace game
