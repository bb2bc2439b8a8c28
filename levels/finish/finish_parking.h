// Finish_Parking: the finish zone of the parking levels. Entry makes the
// vehicle's body kinematic; the bound Finish reports the completion to
// analytics (while the analytics switch is on) and ends the level through
// the parking controller after 7 s of real time. The ending runs once per
// zone, so a parking level is won once.
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace game {

class Finish_Parking : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;

  void Finish();
  void ForShowCompletePanel();
  engine::Routine SHOWCOMPLETEPANEL();

  // The level-complete event for a "Mode" value, empty for none.
  static std::string CompletionEvent(const std::string& mode, int transportLevel, int parkingLevel);

  static void Bind(engine::ClassBuilder<Finish_Parking>& c);

 private:
  bool started_ = false;
};

}  // namespace game
