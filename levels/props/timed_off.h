// Props that take themselves out after a while (game time):
//   onoff            deactivates its object 2 s after its first frame
//   offOnEnable      deactivates its object 2 s after each enabling
//   currentobjectoff deactivates its object Offtime s after each enabling
//   HideAfter3f      deactivates its object `time` s after each enabling
//   emojidestruction destroys its object 2 s after its first frame
//   DragonOffScript  deactivates its object at its first frame on bike levels
// Deactivating the object ends a pending switch-off; enabling it again
// starts a new one.
#pragma once

#include "platform/engine/engine.h"

namespace game {

// Waits `seconds` of game time, then deactivates the behaviour's object.
engine::Routine DeactivateAfter(engine::Behaviour& self, float seconds);

class onoff : public engine::Behaviour {
 public:
  static constexpr float kDelay = 2;
  void Start() override;
};

class offOnEnable : public engine::Behaviour {
 public:
  static constexpr float kDelay = 2;
  void OnEnable() override;
};

class currentobjectoff : public engine::Behaviour {
 public:
  float Offtime = 0;
  void OnEnable() override;
  static void Bind(engine::ClassBuilder<currentobjectoff>& c);
};

class HideAfter3f : public engine::Behaviour {
 public:
  float time = 0;
  void OnEnable() override;
  static void Bind(engine::ClassBuilder<HideAfter3f>& c);
};

class emojidestruction : public engine::Behaviour {
 public:
  static constexpr float kDelay = 2;
  void Start() override;
};

class DragonOffScript : public engine::Behaviour {
 public:
  void Start() override;
};

}  // namespace game
