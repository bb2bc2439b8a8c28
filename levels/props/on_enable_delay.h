// OnEnableDelay: raises EnableDelay `delay` s of game time after each
// enabling (dropped when the object is switched off first) and
// DisableEvent on each disabling.
#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/events.h"

namespace game {

class OnEnableDelay : public engine::Behaviour {
 public:
  float delay = 0;
  engine::BindableEvent EnableDelay;
  engine::BindableEvent DisableEvent;

  void OnEnable() override;
  void OnDisable() override;

  static void Bind(engine::ClassBuilder<OnEnableDelay>& c);

 private:
  engine::Routine RaiseLater();
};

}  // namespace game
