#include "levels/props/on_enable_delay.h"

namespace game {

void OnEnableDelay::Bind(engine::ClassBuilder<OnEnableDelay>& c) {
  c.field("delay", &OnEnableDelay::delay, "seconds from enabling to EnableDelay");
  c.field("EnableDelay", &OnEnableDelay::EnableDelay, "raised after the delay");
  c.field("DisableEvent", &OnEnableDelay::DisableEvent, "raised when disabled");
}

void OnEnableDelay::OnEnable() { StartCoroutine(RaiseLater()); }

void OnEnableDelay::OnDisable() {
  StopAllCoroutines();  // a pending raise goes with the disabling
  DisableEvent.Invoke();
}

engine::Routine OnEnableDelay::RaiseLater() {
  co_await engine::WaitForSeconds{delay};
  EnableDelay.Invoke();
}

}  // namespace game
