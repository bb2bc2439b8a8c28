#include "levels/props/timed_off.h"

#include "core/progress/global_scripts.h"

namespace game {

engine::Routine DeactivateAfter(engine::Behaviour& self, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  self.gameObject().SetActive(false);
}

void onoff::Start() { StartCoroutine(DeactivateAfter(*this, kDelay)); }

void offOnEnable::OnEnable() { StartCoroutine(DeactivateAfter(*this, kDelay)); }

void currentobjectoff::Bind(engine::ClassBuilder<currentobjectoff>& c) {
  c.field("Offtime", &currentobjectoff::Offtime, "seconds before switching off");
}

void currentobjectoff::OnEnable() { StartCoroutine(DeactivateAfter(*this, Offtime)); }

void HideAfter3f::Bind(engine::ClassBuilder<HideAfter3f>& c) {
  c.field("time", &HideAfter3f::time, "seconds before switching off");
}

void HideAfter3f::OnEnable() { StartCoroutine(DeactivateAfter(*this, time)); }

void emojidestruction::Start() { engine().Destroy(&gameObject(), kDelay); }

void DragonOffScript::Start() {
  if (GlobalScripts::bikelevel) gameObject().SetActive(false);
}

}  // namespace game
