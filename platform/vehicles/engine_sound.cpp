#include "platform/vehicles/engine_sound.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/vehicles/bike_controller.h"
#include "platform/vehicles/car_controller.h"

namespace engine {

namespace {

// The vehicle on this object, else the one being driven: the current car or bike.
const WheeledVehicle* Driven(const WheeledVehicle* own) {
  if (own) return own;
  for (const WheeledVehicle* v : {static_cast<const WheeledVehicle*>(CarController::Current()),
                                  static_cast<const WheeledVehicle*>(BikeController::Current())})
    if (v && v->enabled() && v->gameObject().activeInHierarchy()) return v;
  return nullptr;
}

}  // namespace

void EngineSound::OnEnable() { lookedUp_ = false; }

void EngineSound::LateUpdate() {
  if (!lookedUp_) {
    ownSource_ = GetComponent<AudioSource>();
    ownVehicle_ = GetComponent<WheeledVehicle>();
    lookedUp_ = true;
  }
  AudioSource* s = source ? source.get() : ownSource_.get();
  if (!s) return;
  const WheeledVehicle* vehicle = Driven(ownVehicle_.get());
  if (!vehicle || !vehicle->engineRunning) {
    if (s->isPlaying()) s->Stop();
    return;
  }
  s->loop = true;
  if (!s->isPlaying() && s->clip) s->Play();
  const float top = vehicle->maxSpeed > 1 ? vehicle->maxSpeed : 100.0f;
  const float t = std::clamp(std::abs(vehicle->forwardSpeed) / top, 0.0f, 1.0f);
  s->pitch = idlePitch + (topPitch - idlePitch) * std::sqrt(t);
  s->volume = idleVolume + (gasVolume - idleVolume) * std::clamp(vehicle->throttleInput, 0.0f, 1.0f);
}

}  // namespace engine
