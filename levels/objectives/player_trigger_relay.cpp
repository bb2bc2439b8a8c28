#include "levels/objectives/player_trigger_relay.h"

#include "platform/physics/collider.h"

namespace game {

void PlayerTriggerRelay::Bind(engine::ClassBuilder<PlayerTriggerRelay>& c) {
  c.field("onenter", &PlayerTriggerRelay::onenter, "raised when the player enters");
  c.field("onexit", &PlayerTriggerRelay::onexit, "raised when the player leaves");
  c.field("check", &PlayerTriggerRelay::check, "the player is inside (onenter raised)");
}

void PlayerTriggerRelay::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player") || check) return;
  Log("playerrrrrr trrigggeeeeeeeeer");
  onenter.Invoke();
  check = true;
}

void PlayerTriggerRelay::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  check = false;
  onexit.Invoke();
}

}  // namespace game
