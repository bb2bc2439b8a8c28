// ObjectiveHandler: one mission (an objective list) per level index. At its
// start it plays the mission of the level being played; the level
// controller's second-truck sequence advances it. A level index without a
// mission keeps the current mission, and its objectives open as empty.
#pragma once

#include <vector>

#include "levels/objectives/objective_records.h"
#include "platform/engine/engine.h"
#include "platform/engine/live_access.h"

namespace game {

class ObjectiveHandler : public engine::Behaviour {
 public:
  static inline engine::LiveInstance<ObjectiveHandler> instance;

  std::vector<Mission> AllMissions;
  int CurrentMission = 0;
  int CurrentObjective = 0;
  engine::Ref<engine::GameObject> Player;
  engine::Ref<engine::Transform> PlayerPositionsParent;

  void Start() override;

  void InitMission(int index);
  void InitObjective(int index);
  void ClearObjective(int index);
  void Fornextobjective();
  void level_starter();
  void setplayer_postion(int level);

  static void Bind(engine::ClassBuilder<ObjectiveHandler>& c);

 private:
  // The objectives of the current mission; empty when it is out of range.
  const std::vector<Objective>& CurrentObjectives() const;
};

}  // namespace game
