// The engine's running sound: keeps an AudioSource looping its clip while
// the engine of its vehicle (the one named, else the one on this object,
// else the car or bike being driven) runs; when the game stops the sound while the engine runs, it
// stays silent until the game plays it again or the engine restarts. The revs follow the road speed and rise further under gas,
// and they glide rather than jump: the pitch goes from idlePitch at rest
// towards topPitch at maxSpeed, plus gasPitch at full gas, and the volume
// from idleVolume to gasVolume with the gas and the speed. Silent while the
// engine is off.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/media/audio_source.h"

namespace engine {

class WheeledVehicle;

class EngineSound : public Behaviour {
 public:
  Ref<AudioSource> source;      // unset: the AudioSource on this object
  Ref<GameObject> vehicleObject;  // scene name "vehicle"; unset: the vehicle on this object, else the driven one
  float idlePitch = 0.7f;
  float topPitch = 1.9f;
  float gasPitch = 0.15f;  // added at full gas: the engine works harder than the speed alone says
  float idleVolume = 0.25f;
  float gasVolume = 0.45f;
  float response = 5;  // how fast the revs follow, per second

  float revs = 0;  // 0 at idle .. about 1 at top speed under gas (read)

  void OnEnable() override;
  void LateUpdate() override;

  static void Bind(ClassBuilder<EngineSound>& c);

 private:
  AudioSource* Source();
  // Where the revs are heading for this vehicle's speed and gas, 0..1+.
  float RevsWanted(const WheeledVehicle& vehicle) const;
  bool settled_ = false;  // the revs start where they are wanted, then glide
  bool heard_ = false;    // it played last frame
  bool held_ = false;     // stopped from outside while the engine runs
};

}  // namespace engine
