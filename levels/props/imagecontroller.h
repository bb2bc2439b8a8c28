// imagecontroller: a hint made of child images (chasing arrows). Each
// enabling hides every child and, after StartDelay s of game time, lights
// them in order every delaybetween s of real time: one at a time in a loop,
// or (Useforanimator) one after another, staying lit, ending after the last.
// Every step waits at least one frame, so a zero delay never spins within a
// frame; an object without children shows nothing.
#pragma once

#include "platform/engine/engine.h"

namespace game {

class imagecontroller : public engine::Behaviour {
 public:
  bool Useforanimator = false;
  float StartDelay = 0;     // game seconds
  float delaybetween = 0.6f;  // real seconds

  void OnEnable() override;

  static void Bind(engine::ClassBuilder<imagecontroller>& c);

 private:
  engine::Routine Run();
  void SetChildren(bool active);
};

}  // namespace game
