// FinishCamera: the view that stays when a finish hides the vehicle camera.
// While another camera is shown it takes that camera's view each frame (and
// remembers the vehicle the follow camera looks at); once no other camera is
// left, as when a parking finish switches the vehicle camera off under its
// praise, it is the camera shown, keeping the last view and circling slowly
// round the parked vehicle in real time. Its own Camera has the lowest depth,
// so it is drawn only when no other camera is enabled.
#pragma once

#include "platform/engine/engine.h"

namespace game {

class FinishCamera : public engine::Behaviour {
 public:
  float orbitDegreesPerSecond = 12;  // real time; 0 holds the view still

  void LateUpdate() override;

  static void Bind(engine::ClassBuilder<FinishCamera>& c);

 private:
  bool hasPivot_ = false;
  engine::Vector3 pivot_;  // world position of the vehicle last followed
};

}  // namespace game
