// RotateCheckPoint: a checkpoint ring. Passing it pops a random effect (two
// on bike levels), plays the checkpoint sound and removes the ring; in the
// parking levels it also advances the checkpoint chain. A ring counts once.
#pragma once

#include "platform/engine/engine.h"

namespace game {

class RotateCheckPoint : public engine::Behaviour {
 public:
  void RotatecheckPoint();
  void Checkpointparking();

  static void Bind(engine::ClassBuilder<RotateCheckPoint>& c);

 private:
  bool passed_ = false;
};

}  // namespace game
