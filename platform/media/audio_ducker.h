// Ducks the music while its object is active and it is enabled: put it on an
// ad's screen or overlay and the music steps back under the ad, coming back
// when the ad goes.
#pragma once

#include "platform/engine/class_db.h"

namespace engine {

class AudioDucker : public Behaviour {
 public:
  float musicVolume = 0.3f;  // 0..1: the music's gain while ducked

  void OnEnable() override;
  void OnDisable() override;

  static void Bind(ClassBuilder<AudioDucker>& c) {
    c.field("musicVolume", &AudioDucker::musicVolume, "the music's gain while this is active, 0..1");
  }
};

}  // namespace engine
