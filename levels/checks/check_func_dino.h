// CheckFuncDino: a zone that offers a rewarded video. Watching it to the
// end deactivates Dino and switches on the first child of the follow camera
// (1 s of game time after the reward). Every entry offers another video.
#pragma once

#include "platform/engine/engine.h"

namespace game {

class CheckFuncDino : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Dino;

  static constexpr float kRewardDelay = 1;  // game seconds

  void OnTriggerEnter(engine::Collider& other) override;
  void DinoWatchVideo();
  // Handler of the rewarded-video completion event.
  void DinoGet();
  engine::Routine DinoGetDelay();

  static void Bind(engine::ClassBuilder<CheckFuncDino>& c);
};

}  // namespace game
