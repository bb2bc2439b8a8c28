// Activity: the level scene's objective list, one per scene. The finish
// zones and cargo checks advance it (Fornextobjective): the open objective
// is closed and the next one opened. On level index 1 every opening also
// switches the level timer on.
//
// One per scene: the first one registers itself; a second one in the same
// scene destroys its own object. The registration is a weak reference, so
// the Activity of a reloaded level is never taken for a duplicate of the one
// that went with the old scene.
#pragma once

#include <vector>

#include "platform/engine/simple_singleton.h"
#include "levels/objectives/objective_records.h"
#include "platform/engine/events.h"

namespace game {

class Activity : public engine::SimpleSingleton<Activity> {
 public:
  std::vector<Objectives> objectives;
  int CurrentObjective = 0;
  engine::Ref<engine::GameObject> Player;               // placed by setplayer_postion
  engine::Ref<engine::Transform> PlayerPositionsParent;  // its children are start poses
  engine::Ref<engine::Transform> player;                 // placed by INIT
  engine::Ref<engine::Transform> startPosition;          // the pose INIT gives
  engine::BindableEvent OnInit, OnEnableEvent, OnDisableEvent;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void InitObjective(int index);
  void ClearObjective(int index);
  void Fornextobjective();
  void level_starter();
  void setplayer_postion(int level);
  void INIT();

  static void Bind(engine::ClassBuilder<Activity>& c);
};

}  // namespace game
