/*
 * Reacts to the player's vehicle striking this object. A collision counts the hit and plays the
 * sound, and the first one may also start a fall, which Update then carries on frame by frame, and
 * schedule the parking failure. The sign of tipped_ tells a standing obstacle from one that has
 * begun to fall.
 */
#include "levels/props/obstacle.h"

#include <algorithm>

#include "core/parking/ui_manager_parking.h"
#include "platform/media/audio_source.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

namespace game {

bool ParkingFailsOnHit(engine::Engine& e) { return e.settings().GetBool("parking.failOnHit", true); }

void Obstacle::Bind(engine::ClassBuilder<Obstacle>& c) {
  c.field("what", &Obstacle::what, "what the player hit, as the fail reason names it");
  c.field("tipsOver", &Obstacle::tipsOver, "falls on its side when hit");
  c.field("failDelaySeconds", &Obstacle::failDelaySeconds, "game seconds from a parking hit to the fail panel");
  c.field("tipSeconds", &Obstacle::tipSeconds, "seconds the fall takes");
  c.field("hits", &Obstacle::hits, "the player vehicle's hits (read)");
  c.op("FailParking", &Obstacle::FailParking, "fails the parking level, naming this obstacle");
}

std::string Obstacle::Reason() const { return "You hit a " + what; }

void Obstacle::FailParking() {
  if (UI_managerParking* ui = UI_managerParking::instance.get()) ui->OnVehicleHit(Reason());
}

void Obstacle::OnCollisionEnter(const engine::Collision& collision) {
  // Prefers the rigidbody's object, since the collider that touched may be a child part without
  // the Player tag.
  engine::GameObject* other = collision.rigidbody ? &collision.rigidbody->gameObject() : collision.gameObject;
  if (!other || !other->CompareTag("Player")) return;
  ++hits;
  Log("obstacle hit: " + what + " (" + name() + ")");
  if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
  if (tipsOver && tipped_ < 0) {
    // Fall away from the vehicle: about the horizontal axis across its push.
    engine::Vector3 push = transform().position() - other->transform().position();
    push.y = 0;
    // With both positions almost level on the ground plane there is no direction to normalize, so
    // a fixed one is used.
    if (push.sqrMagnitude() < 1e-6f) push = engine::Vector3::forward();
    // For a push along (0, 0, 1) the axis is (1, 0, 0), and turning about it leans the top towards
    // +z, away from the vehicle.
    tipAxis_ = engine::Vector3::Cross(engine::Vector3::up(), push.normalized());
    standing_ = transform().rotation();
    tipped_ = 0;
  }
  // Limited to the first hit, so repeated bumps don't queue more failures. The call goes by the
  // name registered in Bind.
  if (UI_managerParking::instance && ParkingFailsOnHit(engine()) && hits == 1) Invoke("FailParking", failDelaySeconds);
}

void Obstacle::Update() {
  if (tipped_ < 0 || tipped_ >= tipSeconds) return;
  tipped_ = std::min(tipSeconds, tipped_ + time().deltaTime);
  const float t = tipped_ / std::max(1e-3f, tipSeconds);
  // Squaring t makes the fall start slowly and speed up: at 0.175 s of 0.35, t is 0.5 and the
  // angle 21.25 degrees, reaching 85 at the end. Each frame turns the stored standing rotation, so
  // no error builds up.
  transform().SetRotation(engine::Quaternion::AngleAxis(85 * t * t, tipAxis_) * standing_);
}

}  // namespace game
