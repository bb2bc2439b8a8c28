#include "levels/props/turn_hints.h"

#include "levels/controller_links.h"
#include "levels/level_objects.h"
#include "platform/physics/collider.h"

namespace game {

void Turnleft::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (GameController* gc = level::Controller()) level::SetActive(gc->Turnleft, true);
  engine().Destroy(&gameObject());
}

void Turnright::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (GameController* gc = level::Controller()) level::SetActive(gc->TurnRight, true);
  engine().Destroy(&gameObject(), kRemoveDelay);
}

void turn::Bind(engine::ClassBuilder<turn>& c) {
  c.field("turnright", &turn::turnright, "marker reference for the level content");
}

void turn::Start() { instance = this; }

}  // namespace game
