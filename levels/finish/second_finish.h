// SecondFinish: a second parking zone of the car transport levels. Entry
// places the car on carposition, holds it for 0.05 s of real time, releases
// it and switches on the finish camera and the lower barrier; the zone then
// goes. SecondfinishCheck is the ending bound to it (on bike levels it ends
// through the completion point). Bike levels ignore the zone's entry.
#pragma once

#include "platform/engine/engine.h"

namespace game {

class SecondFinish : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> carposition;
  engine::Ref<engine::GameObject> checkpoint;

  // Where SecondfinishCheck puts playernew2.
  static constexpr engine::Vector3 kNewCarPosition{-167.58f, 36.797f, 10.12f};
  static constexpr engine::Vector3 kNewCarEuler{0, -90, 0};

  void OnTriggerEnter(engine::Collider& other) override;
  void SecondfinishCheck();
  // The zone's own hold after an entry.
  engine::Routine Forsecondlevel(engine::Ref<engine::GameObject> vehicle);
  // After the gate check: the driving controls come back.
  engine::Routine ControlsBack();
  static constexpr float kControlsBack = 1.5f;  // real seconds

  static void Bind(engine::ClassBuilder<SecondFinish>& c);

 private:
  bool entered_ = false;
  bool checked_ = false;
};

}  // namespace game
