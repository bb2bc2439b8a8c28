#include "levels/objectives/activity.h"

#include "core/progress/global_scripts.h"
#include "levels/controller_links.h"
#include "levels/objectives/objective_list.h"
#include "levels/level_objects.h"

namespace game {

void Activity::Bind(engine::ClassBuilder<Activity>& c) {
  c.field("objectives", &Activity::objectives, "the scene's objectives in order");
  c.field("CurrentObjective", &Activity::CurrentObjective, "index of the open objective");
  c.field("Player", &Activity::Player, "vehicle placed by setplayer_postion");
  c.field("PlayerPositionsParent", &Activity::PlayerPositionsParent, "children: start poses");
  c.field("player", &Activity::player, "object placed by INIT");
  c.field("startPosition", &Activity::startPosition, "pose given by INIT");
  c.field("OnInit", &Activity::OnInit, "raised by INIT");
  c.field("OnEnableEvent", &Activity::OnEnableEvent, "raised when enabled");
  c.field("OnDisableEvent", &Activity::OnDisableEvent, "raised when disabled");
  c.op("InitObjective", &Activity::InitObjective, "opens an objective");
  c.op("ClearObjective", &Activity::ClearObjective, "closes an objective");
  c.op("Fornextobjective", &Activity::Fornextobjective, "closes the open objective, opens the next");
  c.op("level_starter", &Activity::level_starter, "level index 1: switches the level timer on");
  c.op("setplayer_postion", &Activity::setplayer_postion, "places Player on a start pose");
  c.op("INIT", &Activity::INIT, "places player on startPosition, raises OnInit");
}

void Activity::Awake() { engine::SimpleSingleton<Activity>::Awake(); }

void Activity::OnEnable() {
  if (!destroyedAsDuplicate()) OnEnableEvent.Invoke();
}

void Activity::OnDisable() {
  if (!destroyedAsDuplicate()) OnDisableEvent.Invoke();
}

void Activity::Start() {
  const int level = GlobalScripts::CurrLevelIndex;
  if (UIControlsManager* controls = level::Controls()) {
    if (level == 0) level::SetActive(controls->truckPlankuper, false);
    if (level == 10) level::SetActive(controls->truck2upperplank, false);
  }
  CurrentObjective = 0;
  InitObjective(0);
}

void Activity::InitObjective(int index) {
  Log("start00");
  if (index >= 0 && index < static_cast<int>(objectives.size())) {
    Log("start01");
    CurrentObjective = index;
    objectives::Open(objectives, index);
  }
  level_starter();
}

void Activity::ClearObjective(int index) { objectives::Close(objectives, index); }

void Activity::Fornextobjective() {
  ClearObjective(CurrentObjective);
  InitObjective(CurrentObjective + 1);
}

void Activity::level_starter() {
  if (GlobalScripts::CurrLevelIndex == 1) level::SetLevelTimerEnabled(true);
}

void Activity::setplayer_postion(int level) { level::PlaceOnStartPose(*this, Player.get(), PlayerPositionsParent.get(), level); }

void Activity::INIT() {
  if (player && startPosition)
    player->SetPositionAndRotation(startPosition->position(), startPosition->rotation());
  else
    LogError("Activity.INIT: player or startPosition not set");
  OnInit.Invoke();
}

}  // namespace game
