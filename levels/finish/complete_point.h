// CompletePoint: the completion point that ends a transport level with the
// success panel after 7 s of real time (1 s, 4 s with the praise image, 2 s
// of ad break). The bike branches of level82finish and SecondfinishCheck end
// through it. The ending runs once per point, so a level is won once.
#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/live_access.h"

namespace game {

class CompletePoint : public engine::Behaviour {
 public:
  static inline engine::LiveInstance<CompletePoint> instance;  // the point created last

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void Completepointcheck();
  void ForShowCompletePanel();
  engine::Routine SHOWCOMPLETEPANEL();

  bool started() const { return started_; }

  static void Bind(engine::ClassBuilder<CompletePoint>& c);

 private:
  bool started_ = false;
};

}  // namespace game
