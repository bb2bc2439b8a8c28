// BGM_Manager: the one-shot sound player of a level scene. Its clips are
// scene data; callers name the clip they want (`BGM_Manager::Play(&BGM_Manager::btnsound)`).
#pragma once

#include <string>

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"
#include "platform/engine/live_access.h"
#include "platform/media/audio_source.h"

namespace game {

class BGM_Manager : public engine::Behaviour {
 public:
  static inline engine::LiveInstance<BGM_Manager> instance;

  engine::Ref<engine::AudioSource> oneshots;  // the source every one-shot plays on
  engine::AudioClipRef emojisound;            // emoji pop-ups and gifts
  engine::AudioClipRef goodjobgirl;           // praise at a finish
  engine::AudioClipRef finishpoint;           // arrival at a finish
  engine::AudioClipRef checkpointsound;       // checkpoints
  engine::AudioClipRef enginesound;           // engine start
  engine::AudioClipRef hooksound;
  engine::AudioClipRef barrierdown;  // barriers and completion
  engine::AudioClipRef portal;
  engine::AudioClipRef btnsound;  // canvas buttons

  void Awake() override;

  // Makes clip the source's clip and plays it once over whatever is playing.
  void playoneshot(const engine::AudioClipRef& clip);
  // Plays clip once without changing the source's clip.
  void playhooksound(const engine::AudioClipRef& clip);

  // playoneshot of one of the player's own clips, when a player is in the scene.
  static void Play(engine::AudioClipRef BGM_Manager::*clip);

  static void Bind(engine::ClassBuilder<BGM_Manager>& c);

 private:
  // Scene bindings pass a clip by the name of its field ("btnsound").
  engine::AudioClipRef ClipNamed(const std::string& name) const;
  void playoneshotNamed(std::string name) { playoneshot(ClipNamed(name)); }
  void playhooksoundNamed(std::string name) { playhooksound(ClipNamed(name)); }
};

}  // namespace game
