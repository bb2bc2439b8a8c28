#include "platform/vehicles/engine_sound.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/vehicles/bike_controller.h"
#include "platform/vehicles/car_controller.h"

namespace engine {

namespace {

// The vehicle named, else the one on this object, else the one being
// driven: the current car or bike. An inactive one counts as none.
const WheeledVehicle* Driven(const Behaviour& self, const GameObject* named) {
  if (named) {
    const auto* v = named->GetComponent<WheeledVehicle>();
    return v && v->isActiveAndEnabled() ? v : nullptr;
  }
  if (const auto* own = self.GetComponent<WheeledVehicle>()) return own;
  for (const WheeledVehicle* v : {static_cast<const WheeledVehicle*>(CarController::Current()),
                                  static_cast<const WheeledVehicle*>(BikeController::Current())})
    if (v && v->enabled() && v->gameObject().activeInHierarchy()) return v;
  return nullptr;
}

}  // namespace

void EngineSound::Bind(ClassBuilder<EngineSound>& c) {
  c.field("source", &EngineSound::source, "looping engine source; unset: the one on this object");
  c.field("vehicle", &EngineSound::vehicleObject, "vehicle whose engine it follows; unset: its own, else the driven one");
  c.field("idlePitch", &EngineSound::idlePitch, "pitch at rest");
  c.field("topPitch", &EngineSound::topPitch, "pitch at the vehicle's top speed");
  c.field("gasPitch", &EngineSound::gasPitch, "pitch added at full gas");
  c.field("idleVolume", &EngineSound::idleVolume, "volume at rest with no gas");
  c.field("gasVolume", &EngineSound::gasVolume, "volume at full gas and speed");
  c.field("response", &EngineSound::response, "how fast the revs follow speed and gas, per second");
}

AudioSource* EngineSound::Source() { return source ? source.get() : GetComponent<AudioSource>(); }

void EngineSound::OnEnable() { settled_ = heard_ = held_ = false; }

float EngineSound::RevsWanted(const WheeledVehicle& vehicle) const {
  const float top = vehicle.maxSpeed > 1 ? vehicle.maxSpeed : 100.0f;
  const float road = std::sqrt(std::clamp(std::abs(vehicle.forwardSpeed) / top, 0.0f, 1.0f));
  return road + std::clamp(vehicle.throttleInput, 0.0f, 1.0f) * gasPitch / std::max(topPitch - idlePitch, 0.01f);
}

void EngineSound::LateUpdate() {
  AudioSource* s = Source();
  if (!s) return;
  const WheeledVehicle* vehicle = Driven(*this, vehicleObject.get());
  if (!vehicle || !vehicle->engineRunning) {
    if (s->isPlaying()) s->Stop();
    settled_ = heard_ = held_ = false;
    return;
  }
  const bool playing = s->isPlaying();
  // Stopped by someone else while the engine runs: silent until they play it again.
  held_ = !playing && (held_ || heard_);
  heard_ = playing;
  if (!playing && (held_ || !s->clip)) return;
  const float wanted = RevsWanted(*vehicle);
  revs = settled_ && playing ? revs + (wanted - revs) * std::min(1.0f, response * time().deltaTime) : wanted;
  settled_ = true;
  const float gas = std::clamp(vehicle->throttleInput, 0.0f, 1.0f);
  const float road = std::clamp(revs, 0.0f, 1.0f);
  s->pitch = idlePitch + (topPitch - idlePitch) * revs;
  s->volume = idleVolume + (gasVolume - idleVolume) * std::clamp(0.6f * gas + 0.4f * road, 0.0f, 1.0f);
  if (!playing) {
    s->loop = true;
    s->Play();  // starts at the pitch and volume just set
    heard_ = true;
  }
}

}  // namespace engine
