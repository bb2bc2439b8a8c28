// A tween set up in scene data: on enable (or on "Play") moves its object
// to `to` (local position) over `time` seconds after `delay`, then raises
// onComplete.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/events.h"
#include "platform/tween/easing.h"

namespace engine {

class MoveLocalTween : public Behaviour {
 public:
  Vector3 to;
  float time = 1;
  float delay = 0;
  Ease ease = Ease::InOutBack;
  bool ignoreTimeScale = true;
  bool playOnEnable = true;
  BindableEvent onComplete;

  // Starts over from where the object is now.
  void Play();

  void OnEnable() override;

  static void Bind(ClassBuilder<MoveLocalTween>& c);

 private:
  int tweenId_ = 0;
};

}  // namespace engine
