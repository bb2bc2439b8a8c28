// STAND-IN until the transport branch lands BGM_Manager.
#pragma once

#include "platform/engine/engine.h"
#include "platform/media/audio.h"

namespace game {

class BGM_Manager : public engine::Behaviour {
 public:
  static inline engine::Ref<BGM_Manager> instance;
  engine::AudioClipRef emojisound, goodjobgirl, finishpoint, checkpointsound;
  void Awake() override { instance = this; }
  void playoneshot(engine::AudioClipRef clip) {}
};

}  // namespace game
