// The engine's hum: keeps an AudioSource looping its clip while the engine
// of the vehicle on this object (else the car or bike being driven) runs, its pitch rising with the speed from idlePitch at
// rest to topPitch at maxSpeed, a little louder under gas. Silent while the
// engine is off.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/media/audio_source.h"

namespace engine {

class WheeledVehicle;

class EngineSound : public Behaviour {
 public:
  Ref<AudioSource> source;  // unset: the AudioSource on this object
  float idlePitch = 0.7f;
  float topPitch = 1.9f;
  float idleVolume = 0.25f;
  float gasVolume = 0.45f;

  void OnEnable() override;
  void LateUpdate() override;

  static void Bind(ClassBuilder<EngineSound>& c) {
    c.field("source", &EngineSound::source, "looping engine source; unset: the one on this object");
    c.field("idlePitch", &EngineSound::idlePitch, "pitch at rest");
    c.field("topPitch", &EngineSound::topPitch, "pitch at the vehicle's top speed");
    c.field("idleVolume", &EngineSound::idleVolume, "volume with no gas");
    c.field("gasVolume", &EngineSound::gasVolume, "volume at full gas");
  }

 private:
  // This object's own source and vehicle, looked up once per enable (not
  // every frame) and kept while they live.
  bool lookedUp_ = false;
  Ref<AudioSource> ownSource_;
  Ref<WheeledVehicle> ownVehicle_;
};

}  // namespace engine
