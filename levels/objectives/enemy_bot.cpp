#include "levels/objectives/enemy_bot.h"

#include <cstdio>

#include "platform/physics/collision.h"

namespace game {

void enemyBot::Bind(engine::ClassBuilder<enemyBot>& c) {
  c.field("target", &enemyBot::target, "the pursued vehicle (found by tag at start)");
  c.field("explosionFx", &enemyBot::explosionFx, "effect activated on contact");
  c.field("speed", &enemyBot::speed, "pursuit speed, units per second");
  c.field("followingLimit", &enemyBot::followingLimit, "moves only while farther than this");
}

void enemyBot::Start() {
  if (engine::GameObject* player = engine().FindWithTag("Player")) target = &player->transform();
}

void enemyBot::Update() {
  engine::Transform* t = target.get();
  if (!t) return;
  const engine::Vector3 goal = t->position();
  const float d = engine::Vector3::Distance(transform().position(), goal);
  char line[64];
  std::snprintf(line, sizeof line, "Distance : %g", d);
  Log(line);
  if (d > followingLimit) {
    Log("MOve towards running ");
    transform().SetPosition(engine::Vector3::MoveTowards(transform().position(), goal, speed * time().deltaTime));
  }
  transform().LookAt(goal);
}

void enemyBot::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
  if (explosionFx)
    explosionFx->SetActive(true);
  else
    LogError("Explosion FX is not assigned in the Inspector!");
  engine().Destroy(&gameObject(), kRemoveDelay);
}

}  // namespace game
